#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/headless/key_script.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace qv {

// Raised when the program looks for a key after the script is used up: the run ends there.
struct ScriptEnded {};

// In-memory screen, scripted keyboard and mouse, and virtual clock. The clock moves only by
// the program's waits, by script waits, and by 1 ms per key check while a script wait runs.
// A mouse action of the script happens one event per key check that reaches it (no key is
// waiting then); a key read drops the events waiting and passes over mouse actions, which
// dialogues ignore.
class HeadlessPlatform : public DisplayBackend, public Keyboard, public Clock, public Mouse {
  public:
    struct Options {
        std::vector<ScriptItem> script;
        bool noDisplay = false;
        long long startMs = -1;  // time of day in ms; -1: the real time of day
    };

    explicit HeadlessPlatform(Options options);
    void attach(Display& display) { display_ = &display; }

    bool openDisplay(std::string& error) override;
    void closeDisplay() override {}
    void present(Display&) override {}
    void showDocumentName(const std::string& name) override { documentName_ = name; }
    void showTitleHint(const std::string& hint) override { titleHint_ = hint; }
    const std::string& titleHint() const { return titleHint_; }
    // The name a window's title would show; empty until a load or save.
    const std::string& documentName() const { return documentName_; }

    bool keyWaiting() override;
    uint8_t readKey() override;

    bool nextMouseEvent(MouseEvent& event) override { return mouse_.nextMouseEvent(event); }

    int32_t hundredths() override;
    void waitMs(int ms) override { nowMs_ += ms < 0 ? 0 : ms; }

    long long nowMs() const { return nowMs_; }
    // Keys still in the script.
    size_t keysLeft() const;
    // Items (keys, waits, shots) still in the script.
    size_t itemsLeft() const { return options_.script.size() - next_; }
    // Adds items at the end of the script, for a run fed a piece at a time.
    void append(const std::vector<ScriptItem>& items);

  private:
    // Runs shots at the front and ends finished waits; true when a key is next. A check
    // (not a read) stops at a mouse action and lets its next event happen.
    bool settleFront(bool reading);
    // The next event of the mouse action at the front; false when it has none left.
    bool nextGestureEvent(const MouseGesture& gesture, MouseEvent& event);

    Options options_;
    size_t next_ = 0;
    long long nowMs_ = 0;
    long long waitEnd_ = -1;
    Display* display_ = nullptr;
    MouseQueue mouse_;
    int gestureStep_ = 0;      // events of the front mouse action already sent
    bool mouseMoved_ = false;  // the last key check let a mouse event happen
    std::string documentName_;
    std::string titleHint_;
};

}  // namespace qv
