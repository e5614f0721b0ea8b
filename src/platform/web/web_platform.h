#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/key_queue.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace qv {

// Tells the page that the editor has ended with this exit status.
void pageEnded(int status);
// Waits until the page's folder has come from the browser's storage and the other tabs are
// known.
void awaitPageFolder();

// The editor in a browser page: the screen drawn into a 640 x 480 canvas through the palette,
// only the tiles that changed; keys and the mouse from the page's events (the mouse in screen
// pixels, through the page's scaling); the page's clock. The program
// keeps its blocking waits: they suspend it (Asyncify) until a key arrives or the time is up.
class WebPlatform : public DisplayBackend, public Keyboard, public Clock, public Mouse {
  public:
    void attach(Display& display) { display_ = &display; }

    bool openDisplay(std::string& error) override;
    void closeDisplay() override;
    void present(Display& display) override;

    bool keyWaiting() override { return checkKey(false); }
    bool idleKeyWaiting() override { return checkKey(true); }
    uint8_t readKey() override;
    void textWanted(bool wanted) override;

    bool nextMouseEvent(MouseEvent& event) override;

    int32_t hundredths() override;
    void waitMs(int ms) override;

  private:
    static constexpr int tenthMs = 100;
    static constexpr int idleWorkGapMs = 250;

    void convertRect(const Display& display, int x, int y, int w, int h);
    void mapPalette(const Display& display);
    // Moves the page's queued key events into the key buffer as PC key codes, and its mouse
    // events into the mouse queue.
    void takeEvents();
    // A key check; idle, it may sleep until the blink's next change.
    bool checkKey(bool idle);

    Display* display_ = nullptr;
    bool open_ = false;
    bool fullRedraw_ = true;
    std::array<uint32_t, Display::colours> mapped_{};
    // RGBA, the canvas's own layout; the page reads the changed rectangles straight from here.
    std::array<uint32_t, Display::width * Display::height> rgba_{};
    KeyQueue keys_;
    MouseQueue mouse_;
};

}  // namespace qv
