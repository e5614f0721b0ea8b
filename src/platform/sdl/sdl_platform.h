#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/key_queue.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Keysym;
union SDL_Event;

namespace qv {

// The real window: an SDL2 window surface scaled by whole factors, the keyboard as PC key codes,
// the mouse in screen pixels and the system clock. No renderer and no GL: the screen is
// converted and sent by hand, and only the tiles that changed.
class SdlPlatform : public DisplayBackend, public Keyboard, public Clock, public Mouse {
  public:
    SdlPlatform() = default;
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The display that waits and key checks present before they wait.
    void attach(Display& display) { display_ = &display; }
    SDL_Window* window() const { return window_; }
    // The window's icon, RGBA rows top first; set when the window opens.
    void setIcon(int size, std::vector<uint8_t> rgba);

    bool openDisplay(std::string& error) override;
    void closeDisplay() override;
    void present(Display& display) override { presentNow(display, true); }
    void showDocumentName(const std::string& name) override;
    void showTitleHint(const std::string& hint) override;

    bool keyWaiting() override { return checkKey(false); }
    bool idleKeyWaiting() override { return checkKey(true); }
    uint8_t readKey() override;

    bool nextMouseEvent(MouseEvent& event) override { return mouse_.nextMouseEvent(event); }

    int32_t hundredths() override;
    void waitMs(int ms) override;

  private:
    static constexpr int eventWaitMs = 5;
    static constexpr int tenthMs = 100;
    static constexpr uint64_t minPresentGapMs = 16;
    // Waiting on the X connection ourselves, SDL is still pumped at least this often.
    static constexpr uint64_t maxPumpGapMs = 50;

    // A key check; idle, it may sleep until the blink's next change.
    bool checkKey(bool idle);
    // Milliseconds until the time of day reaches the next tenth of a second.
    static int msToNextTenth();
    // Unforced presents within minPresentGapMs of the last one are skipped.
    void presentNow(Display& display, bool force);
    void convertRect(const Display& display, SDL_Surface* surface, int x, int y, int w, int h);
    void fillBorders(SDL_Surface* surface);
    void mapPalette(const Display& display, SDL_Surface* surface);

    // Takes every queued event; waits up to timeoutMs for the first one when none is queued.
    void pumpEvents(int timeoutMs);
    void pumpSdl();
    void takeQueued();
    void handleEvent(const SDL_Event& event);
    void onKeyDown(const SDL_Keysym& key);
    void onText(const char* utf8);
    void onMouse(const SDL_Event& event);
    // Window pixels -> screen pixels, through the scaling and the letterbox.
    int16_t screenX(int windowX) const;
    int16_t screenY(int windowY) const;
    void checkQuit() const;
    // Starts SDL's video on a real display: without SDL_VIDEODRIVER, each driver but the
    // offscreen and dummy ones is tried in SDL's order.
    bool startVideo(std::string& error);
    void applyTitle();
    void applyIcon();
    void toggleFullscreen();

    bool keysBuffered() const { return !keys_.empty(); }

    SDL_Window* window_ = nullptr;
    std::string documentName_;
    std::string titleHint_;
    int iconSize_ = 0;
    std::vector<uint8_t> iconRgba_;
    Display* display_ = nullptr;
    bool sdlStarted_ = false;
    bool quit_ = false;
    int x11Fd_ = -1;  // the X connection, when SDL runs on X11
    bool pumpNeeded_ = true;
    uint64_t lastPumpMs_ = 0;

    // What the last present drew into; a different surface needs a full conversion.
    const SDL_Surface* lastSurface_ = nullptr;
    int lastSurfaceW_ = 0, lastSurfaceH_ = 0;
    uint32_t lastFormat_ = 0;
    bool fullRedraw_ = true;
    uint64_t lastPresentMs_ = 0;
    int scale_ = 1, originX_ = 0, originY_ = 0;
    int visibleW_ = Display::width, visibleH_ = Display::height;
    std::array<uint32_t, Display::colours> mapped_{};
    uint32_t black_ = 0;

    KeyQueue keys_;
    MouseQueue mouse_;
};

}  // namespace qv
