#pragma once
#include <cstdint>

namespace qv {

// Raised from a key check or read when the user closed the window or a signal asked the
// program to end: the top of the program then quits as Esc + "j" does, without the question.
struct QuitRequested {};

// Work done while the program waits for the user: the keyboard runs it when a key check finds
// no key and while a read waits for one. It must be short when there is nothing to do.
class IdleWork {
  public:
    virtual ~IdleWork() = default;
    virtual void onIdle() = 0;
};

// Keys as PC characters: a plain key is its character, an extended key is 0 followed by its
// scan code on the next read.
class Keyboard {
  public:
    virtual ~Keyboard() = default;
    // Never waits: playback, page scrolling and held keys must not be slowed down.
    virtual bool keyWaiting() = 0;
    // The main loop's idle check: may sleep until a key comes or the blink next changes, so
    // that an idle editor costs almost no CPU.
    virtual bool idleKeyWaiting() { return keyWaiting(); }
    virtual uint8_t readKey() = 0;
    void setIdleWork(IdleWork* work) { idleWork_ = work; }
    // Text is being typed (a name, a call sign, an answer) while this is true: a device
    // without keys then shows its own keyboard.
    virtual void textWanted(bool wanted) { (void)wanted; }

  protected:
    void runIdleWork() {
        if (idleWork_) idleWork_->onIdle();
    }

  private:
    IdleWork* idleWork_ = nullptr;
};

// Text wanted from the keyboard for as long as this lives.
class TextTyping {
  public:
    explicit TextTyping(Keyboard& keyboard) : keyboard_(keyboard) { keyboard_.textWanted(true); }
    ~TextTyping() { keyboard_.textWanted(false); }
    TextTyping(const TextTyping&) = delete;
    TextTyping& operator=(const TextTyping&) = delete;

  private:
    Keyboard& keyboard_;
};

// Scan codes of the extended keys.
namespace scan {
constexpr uint8_t f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66;
constexpr uint8_t f9 = 67, f10 = 68, f11 = 133, f12 = 134;
constexpr uint8_t home = 71, up = 72, pageUp = 73, left = 75, right = 77, end = 79, down = 80;
constexpr uint8_t pageDown = 81, insert = 82, del = 83;
constexpr uint8_t ctrlPageUp = 132, ctrlPageDown = 118, ctrlHome = 119, ctrlEnd = 117;
constexpr uint8_t ctrlLeft = 115, ctrlRight = 116, shiftTab = 15;
}  // namespace scan

namespace keys {
constexpr uint8_t extended = 0, backspace = 8, tab = 9, enter = 13, esc = 27, space = 32;
// Ctrl+Y (and Ctrl+Shift+Z) and Ctrl+Z, as the PC gives them.
constexpr uint8_t ctrlY = 25, ctrlZ = 26;
// Ctrl+C, Ctrl+X and Ctrl+V (copy, cut, paste), as the PC gives them.
constexpr uint8_t ctrlC = 3, ctrlX = 24, ctrlV = 22;
}  // namespace keys

}  // namespace qv
