#pragma once
#include <array>
#include <cstdint>

namespace qv {

// One mouse event in screen pixels of the 640 x 480 screen; the backend maps its window's
// scaling and letterbox. Positions outside the screen are possible while a button is held.
struct MouseEvent {
    enum class Kind : uint8_t { press, release, move, wheel };
    enum class Button : uint8_t { left, right };
    Kind kind = Kind::move;
    Button button = Button::left;
    int16_t x = 0;
    int16_t y = 0;
    int16_t notches = 0;  // wheel: positive away from the user
};

// Mouse events in the order they happened, beside the keyboard. Reading a key drops the
// events waiting: dialogues, which read keys, ignore the mouse.
class Mouse {
  public:
    virtual ~Mouse() = default;
    // Takes the oldest waiting event; false when none waits.
    virtual bool nextMouseEvent(MouseEvent& event) = 0;
};

// A platform without a mouse.
class NoMouse : public Mouse {
  public:
    bool nextMouseEvent(MouseEvent&) override { return false; }
    static NoMouse& instance() {
        static NoMouse none;
        return none;
    }
};

// A fixed ring of events that a backend fills and the editor empties. When it is full, a new
// move is dropped and a new press, release or wheel takes the place of the newest move, so
// that a drag still ends.
class MouseQueue : public Mouse {
  public:
    static constexpr int capacity = 256;

    void push(const MouseEvent& event);
    bool nextMouseEvent(MouseEvent& event) override;
    bool empty() const { return count_ == 0; }
    void clear() { count_ = 0; }

  private:
    std::array<MouseEvent, capacity> events_{};
    int head_ = 0;
    int count_ = 0;
};

}  // namespace qv
