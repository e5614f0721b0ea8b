#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/dirty_rects.h"
#include "platform/emergency_save.h"
#include "platform/pc_text.h"
#include "platform/quit_signals.h"
#include "platform/sdl/x11_window.h"

namespace qv {
namespace {

constexpr const char* programTitle = "Quenvard";
constexpr int W = Display::width;
constexpr int H = Display::height;

uint8_t eightBit(uint8_t v6) {
    return static_cast<uint8_t>((v6 * 255 + 31) / 63);
}

// The largest whole factor whose window still fits the desktop, title bar included.
int initialScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    constexpr int decoration = 48;
    return std::max(1, std::min(usable.w / W, (usable.h - decoration) / H));
}

// Keypad keys without Num Lock are the cursor block, as on the PC.
SDL_Keycode keypadAsCursor(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_7:
            return SDLK_HOME;
        case SDLK_KP_8:
            return SDLK_UP;
        case SDLK_KP_9:
            return SDLK_PAGEUP;
        case SDLK_KP_4:
            return SDLK_LEFT;
        case SDLK_KP_6:
            return SDLK_RIGHT;
        case SDLK_KP_1:
            return SDLK_END;
        case SDLK_KP_2:
            return SDLK_DOWN;
        case SDLK_KP_3:
            return SDLK_PAGEDOWN;
        case SDLK_KP_0:
            return SDLK_INSERT;
        case SDLK_KP_PERIOD:
            return SDLK_DELETE;
        default:
            return key;
    }
}

// F11 and Alt+Enter.
bool isFullscreenKey(const SDL_Keysym& key) {
    bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

// Lead byte -> number of continuation bytes, or -1 for a byte that cannot lead.
int continuationBytes(unsigned char lead) {
    if (lead < 0x80) return 0;
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return -1;
}

// The title for X's ISO 8859-1 name, with a hyphen for what it lacks; from valid UTF-8.
std::string latin1Of(const std::string& utf8) {
    std::string latin1;
    for (size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        int more = continuationBytes(c);
        char32_t cp = more == 0 ? c : c & (0x3F >> more);
        for (int k = 1; k <= more; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        latin1 += cp < 0x100 ? static_cast<char>(cp) : '-';
        i += static_cast<size_t>(more) + 1;
    }
    return latin1;
}

bool isValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        int more = continuationBytes(static_cast<unsigned char>(text[i]));
        if (more < 0 || text.size() - i <= static_cast<size_t>(more)) return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

// PC scan code of an extended key, or -1.
int scanCodeOf(SDL_Keycode key, bool ctrl) {
    if (key >= SDLK_F1 && key <= SDLK_F10) return scan::f1 + static_cast<int>(key - SDLK_F1);
    switch (key) {
        case SDLK_F12:
            return scan::f12;
        case SDLK_HOME:
            return ctrl ? scan::ctrlHome : scan::home;
        case SDLK_END:
            return ctrl ? scan::ctrlEnd : scan::end;
        case SDLK_PAGEUP:
            return ctrl ? scan::ctrlPageUp : scan::pageUp;
        case SDLK_PAGEDOWN:
            return ctrl ? scan::ctrlPageDown : scan::pageDown;
        case SDLK_LEFT:
            return ctrl ? scan::ctrlLeft : scan::left;
        case SDLK_RIGHT:
            return ctrl ? scan::ctrlRight : scan::right;
        case SDLK_UP:
            return scan::up;
        case SDLK_DOWN:
            return scan::down;
        case SDLK_INSERT:
            return scan::insert;
        case SDLK_DELETE:
            return scan::del;
        default:
            return -1;
    }
}

// One source row, each pixel repeated `scale` times.
template <typename Pixel>
void expandRow(const uint8_t* src, int n, int scale, const uint32_t* lut, Pixel* dst) {
    if (scale == 1) {
        for (int x = 0; x < n; ++x) dst[x] = static_cast<Pixel>(lut[src[x]]);
    } else if (scale == 2) {
        for (int x = 0; x < n; ++x) dst[2 * x] = dst[2 * x + 1] = static_cast<Pixel>(lut[src[x]]);
    } else {
        for (int x = 0; x < n; ++x) {
            Pixel v = static_cast<Pixel>(lut[src[x]]);
            for (int k = 0; k < scale; ++k) *dst++ = v;
        }
    }
}

void expandRow24(const uint8_t* src, int n, int scale, const uint32_t* lut, uint8_t* dst) {
    for (int x = 0; x < n; ++x) {
        uint32_t v = lut[src[x]];
        for (int k = 0; k < scale; ++k) {
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
            *dst++ = static_cast<uint8_t>(v >> 16);
            *dst++ = static_cast<uint8_t>(v >> 8);
            *dst++ = static_cast<uint8_t>(v);
#else
            *dst++ = static_cast<uint8_t>(v);
            *dst++ = static_cast<uint8_t>(v >> 8);
            *dst++ = static_cast<uint8_t>(v >> 16);
#endif
        }
    }
}

}  // namespace

SdlPlatform::~SdlPlatform() {
    closeDisplay();
}

bool SdlPlatform::openDisplay(std::string& error) {
    if (window_) return true;
    // Our own handlers answer SIGTERM, SIGINT and SIGHUP.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A texture-backed window surface would start a (software) GL; we only need memory.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!startVideo(error)) return false;
    sdlStarted_ = true;
    int scale = initialScale();
    window_ = SDL_CreateWindow(programTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               W * scale, H * scale, SDL_WINDOW_RESIZABLE);
    if (!window_ || !SDL_GetWindowSurface(window_)) {
        error = SDL_GetError();
        closeDisplay();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, W, H);
    applyTitle();
    applyIcon();
    // Fewer wake-ups while idle: nothing here uses key releases or touches (SDL turns those
    // into mouse events), and moves matter only while a button is held.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_KEYUP, SDL_FINGERMOTION, SDL_FINGERDOWN, SDL_FINGERUP})
        SDL_EventState(type, SDL_IGNORE);
    SDL_StartTextInput();
    x11Fd_ = x11ConnectionOf(window_);
    watchX11(window_);
    pumpNeeded_ = true;
    lastSurface_ = nullptr;
    fullRedraw_ = true;
    lastPresentMs_ = 0;
    return true;
}

bool SdlPlatform::startVideo(std::string& error) {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
        error = SDL_GetError();
        SDL_Quit();
        return false;
    }
    // Without a display SDL would fall back to a driver that shows nothing, and the editor
    // would run unseen.
    error = "no display";
    std::string tried;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        std::string driver = SDL_GetVideoDriver(i);
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev") continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
        tried += (tried.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
        SDL_Quit();
    }
    if (!tried.empty()) error += " (" + tried + ")";
    return false;
}

void SdlPlatform::showDocumentName(const std::string& name) {
    documentName_ = name;
    applyTitle();
}

void SdlPlatform::showTitleHint(const std::string& hint) {
    titleHint_ = hint;
    applyTitle();
}

void SdlPlatform::applyTitle() {
    if (!window_) return;
    const char* dash = " \xE2\x80\x94 ";
    std::string title = programTitle;
    // Names typed in the editor are PC characters; names from the command line are UTF-8.
    if (!documentName_.empty())
        title += dash + (isValidUtf8(documentName_) ? documentName_ : pcToUtf8(documentName_));
    if (!titleHint_.empty()) title += dash + titleHint_;
    SDL_SetWindowTitle(window_, title.c_str());
    setX11Title(window_, title, latin1Of(title));
}

void SdlPlatform::setIcon(int size, std::vector<uint8_t> rgba) {
    iconSize_ = size;
    iconRgba_ = std::move(rgba);
    applyIcon();
}

void SdlPlatform::applyIcon() {
    if (!window_ || iconSize_ <= 0) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        iconRgba_.data(), iconSize_, iconSize_, 32, iconSize_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlPlatform::toggleFullscreen() {
    if (!window_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    fullRedraw_ = true;
}

void SdlPlatform::closeDisplay() {
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
        // A window destroyed from outside gives another X error here; it is taken by our
        // handler now, before SDL_Quit puts Xlib's back, which would end the program on it.
        if (x11WindowGone()) syncX11();
        window_ = nullptr;
        x11Fd_ = -1;
    }
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
    lastSurface_ = nullptr;
}

void SdlPlatform::presentNow(Display& display, bool force) {
    if (!window_) return;
    bool full = fullRedraw_ || display.paletteChanged();
    if (!full && !display.changed()) return;
    uint64_t now = SDL_GetTicks64();
    if (!force && now - lastPresentMs_ < minPresentGapMs) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;  // changes stay marked for the next try

    // A new or resized surface has lost what was drawn.
    if (surface != lastSurface_ || surface->w != lastSurfaceW_ || surface->h != lastSurfaceH_ ||
        surface->format->format != lastFormat_) {
        full = true;
        lastSurface_ = surface;
        lastSurfaceW_ = surface->w;
        lastSurfaceH_ = surface->h;
        lastFormat_ = surface->format->format;
        scale_ = std::max(1, std::min(surface->w / W, surface->h / H));
        originX_ = std::max(0, (surface->w - W * scale_) / 2);
        originY_ = std::max(0, (surface->h - H * scale_) / 2);
        visibleW_ = std::min(W, (surface->w - originX_) / scale_);
        visibleH_ = std::min(H, (surface->h - originY_) / scale_);
    }
    if (full) mapPalette(display, surface);

    bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
    if (full) {
        fillBorders(surface);
        convertRect(display, surface, 0, 0, W, H);
        if (locked) SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(window_);
    } else {
        DirtyRects dirty;
        int dirtyCount = collectDirtyRects(display, dirty);
        std::array<SDL_Rect, std::tuple_size_v<DirtyRects>> rects;
        int count = 0;
        for (int i = 0; i < dirtyCount; ++i) {
            const ScreenRect& d = dirty[i];
            int w = std::min(d.w, visibleW_ - d.x);
            int h = std::min(d.h, visibleH_ - d.y);
            if (w <= 0 || h <= 0) continue;
            convertRect(display, surface, d.x, d.y, w, h);
            rects[count++] = {originX_ + d.x * scale_, originY_ + d.y * scale_, w * scale_,
                              h * scale_};
        }
        if (locked) SDL_UnlockSurface(surface);
        if (count > 0) SDL_UpdateWindowSurfaceRects(window_, rects.data(), count);
    }
    display.clearChanges();
    fullRedraw_ = false;
    lastPresentMs_ = now;
    // Sending waits for the server, and events read meanwhile sit in Xlib's queue unseen by
    // poll(): the next wait pumps first.
    pumpNeeded_ = true;
}

void SdlPlatform::mapPalette(const Display& display, SDL_Surface* surface) {
    for (int n = 0; n < Display::colours; ++n) {
        Rgb6 c = display.shownColour(n);
        mapped_[n] = SDL_MapRGB(surface->format, eightBit(c.r), eightBit(c.g), eightBit(c.b));
    }
    black_ = SDL_MapRGB(surface->format, 0, 0, 0);
}

void SdlPlatform::fillBorders(SDL_Surface* surface) {
    int left = originX_, top = originY_;
    int right = originX_ + visibleW_ * scale_, bottom = originY_ + visibleH_ * scale_;
    SDL_Rect borders[4] = {{0, 0, surface->w, top},
                           {0, bottom, surface->w, surface->h - bottom},
                           {0, top, left, bottom - top},
                           {right, top, surface->w - right, bottom - top}};
    for (const SDL_Rect& r : borders)
        if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, black_);
}

// Converts source rectangle (x, y, w, h), already inside the visible part, to the surface.
void SdlPlatform::convertRect(const Display& display, SDL_Surface* surface, int x, int y, int w,
                              int h) {
    w = std::min(w, visibleW_ - x);
    h = std::min(h, visibleH_ - y);
    if (w <= 0 || h <= 0) return;
    const int bpp = surface->format->BytesPerPixel;
    const int pitch = surface->pitch;
    const size_t rowBytes = static_cast<size_t>(w) * scale_ * bpp;
    auto* base = static_cast<uint8_t*>(surface->pixels);
    for (int sy = y; sy < y + h; ++sy) {
        const uint8_t* src = display.pixels() + sy * W + x;
        uint8_t* dst = base + static_cast<ptrdiff_t>(originY_ + sy * scale_) * pitch +
                       static_cast<ptrdiff_t>(originX_ + x * scale_) * bpp;
        switch (bpp) {
            case 4:
                expandRow(src, w, scale_, mapped_.data(), reinterpret_cast<uint32_t*>(dst));
                break;
            case 3:
                expandRow24(src, w, scale_, mapped_.data(), dst);
                break;
            case 2:
                expandRow(src, w, scale_, mapped_.data(), reinterpret_cast<uint16_t*>(dst));
                break;
            default:
                expandRow(src, w, scale_, mapped_.data(), dst);
                break;
        }
        for (int k = 1; k < scale_; ++k) std::memcpy(dst + k * pitch, dst, rowBytes);
    }
}

void SdlPlatform::pumpEvents(int timeoutMs) {
    if (!sdlStarted_) {
        if (timeoutMs > 0) SDL_Delay(static_cast<Uint32>(timeoutMs));
        return;
    }
    if (timeoutMs <= 0) {
        pumpSdl();
        return;
    }
    if (x11Fd_ < 0) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeoutMs)) {
            handleEvent(event);
            takeQueued();
        }
        return;
    }
    // SDL_WaitEventTimeout pumps twice per call, which on X11 costs more than the rest of an
    // idle editor; so wait for the X connection to become readable and pump only then.
    if (pumpNeeded_ || SDL_GetTicks64() - lastPumpMs_ >= maxPumpGapMs) {
        pumpSdl();
        if (keysBuffered() || !mouse_.empty() || quit_) return;
    }
    pollfd connection{x11Fd_, POLLIN, 0};
    int ready = poll(&connection, 1, timeoutMs);
    // Also pumped now and then for what SDL does without X traffic (input methods).
    if (ready != 0 || SDL_GetTicks64() - lastPumpMs_ >= maxPumpGapMs) pumpSdl();
}

void SdlPlatform::pumpSdl() {
    SDL_PumpEvents();
    lastPumpMs_ = SDL_GetTicks64();
    pumpNeeded_ = false;
    takeQueued();
}

// Takes what is queued already, without pumping again.
void SdlPlatform::takeQueued() {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        handleEvent(event);
}

void SdlPlatform::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
            // Fullscreen is the window's business: these keys never reach the editor.
            if (isFullscreenKey(event.key.keysym)) {
                if (!event.key.repeat) toggleFullscreen();
                break;
            }
            onKeyDown(event.key.keysym);
            break;
        case SDL_TEXTINPUT:
            onText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            onMouse(event);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED)
                fullRedraw_ = true;
            break;
        default:
            break;
    }
}

// Printable keys arrive as text input; key presses give only control and extended keys.
void SdlPlatform::onKeyDown(const SDL_Keysym& key) {
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    SDL_Keycode sym = key.sym;
    if ((key.mod & KMOD_NUM) == 0) sym = keypadAsCursor(sym);
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            keys_.push(keys::enter);
            return;
        case SDLK_ESCAPE:
            keys_.push(keys::esc);
            return;
        case SDLK_BACKSPACE:
            keys_.push(keys::backspace);
            return;
        case SDLK_TAB:
            if (shift)
                keys_.pushExtended(scan::shiftTab);
            else
                keys_.push(keys::tab);
            return;
        default:
            break;
    }
    // Undo, redo, copy, cut and paste: text input gives no control characters, so the chords
    // come from here.
    // Ctrl+Shift+Z is a second redo chord and gives the code of Ctrl+Y.
    if (ctrl && (key.mod & KMOD_ALT) == 0) {
        if (sym == SDLK_z) {
            keys_.push(shift ? keys::ctrlY : keys::ctrlZ);
            return;
        }
        if (sym == SDLK_y) {
            keys_.push(keys::ctrlY);
            return;
        }
        if (sym == SDLK_c || sym == SDLK_x || sym == SDLK_v) {
            keys_.push(sym == SDLK_c ? keys::ctrlC : sym == SDLK_x ? keys::ctrlX : keys::ctrlV);
            return;
        }
    }
    int code = scanCodeOf(sym, ctrl);
    if (code >= 0) keys_.pushExtended(static_cast<uint8_t>(code));
}

int16_t SdlPlatform::screenX(int windowX) const {
    int offset = windowX - originX_;
    // Rounds toward minus infinity, so the letterbox left of the screen is negative.
    return static_cast<int16_t>(offset >= 0 ? offset / scale_ : (offset - scale_ + 1) / scale_);
}

int16_t SdlPlatform::screenY(int windowY) const {
    int offset = windowY - originY_;
    return static_cast<int16_t>(offset >= 0 ? offset / scale_ : (offset - scale_ + 1) / scale_);
}

void SdlPlatform::onMouse(const SDL_Event& sdl) {
    MouseEvent event;
    switch (sdl.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (sdl.button.button != SDL_BUTTON_LEFT && sdl.button.button != SDL_BUTTON_RIGHT)
                return;
            bool down = sdl.type == SDL_MOUSEBUTTONDOWN;
            event.kind = down ? MouseEvent::Kind::press : MouseEvent::Kind::release;
            event.button = sdl.button.button == SDL_BUTTON_LEFT ? MouseEvent::Button::left
                                                                : MouseEvent::Button::right;
            event.x = screenX(sdl.button.x);
            event.y = screenY(sdl.button.y);
            // Moves wake the editor only while a button is held.
            bool held = down || (SDL_GetMouseState(nullptr, nullptr) &
                                 (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)) != 0;
            SDL_EventState(SDL_MOUSEMOTION, held ? SDL_ENABLE : SDL_IGNORE);
            break;
        }
        case SDL_MOUSEMOTION:
            if ((sdl.motion.state & (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)) == 0) return;
            event.kind = MouseEvent::Kind::move;
            event.x = screenX(sdl.motion.x);
            event.y = screenY(sdl.motion.y);
            break;
        case SDL_MOUSEWHEEL: {
            int notches = sdl.wheel.y;
            if (sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) return;
            event.kind = MouseEvent::Kind::wheel;
            event.notches = static_cast<int16_t>(std::clamp(notches, -1000, 1000));
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            event.x = screenX(x);
            event.y = screenY(y);
            break;
        }
        default:
            return;
    }
    mouse_.push(event);
}

void SdlPlatform::onText(const char* utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        char32_t cp = *p;
        int len = 1;
        if (*p >= 0xF0) {
            len = 4;
            cp = *p & 0x07u;
        } else if (*p >= 0xE0) {
            len = 3;
            cp = *p & 0x0Fu;
        } else if (*p >= 0xC0) {
            len = 2;
            cp = *p & 0x1Fu;
        } else if (*p >= 0x80) {
            cp = U'\uFFFD';  // stray continuation byte
        }
        ++p;
        for (int i = 1; i < len; ++i) {
            if ((*p & 0xC0) != 0x80) {
                cp = U'\uFFFD';
                break;
            }
            cp = (cp << 6) | (*p++ & 0x3Fu);
        }
        int code = pcCodeOf(cp);
        // Control characters come from key presses, never twice.
        if (code >= 32 && code != 127) keys_.push(static_cast<uint8_t>(code));
    }
}

void SdlPlatform::checkQuit() const {
    if (quit_ || quitSignalled() || x11WindowGone()) throw QuitRequested{};
}

bool SdlPlatform::checkKey(bool idle) {
    checkQuit();
    if (keysBuffered()) return true;
    // The blink changes ten times a second, so skipping an early present loses nothing.
    if (display_) presentNow(*display_, false);
    // Idle, returns at once when events are queued; otherwise sleeps until the clock reaches
    // the next tenth of a second, when the blink changes colour: an idle editor wakes ten
    // times a second, not two hundred. A skipped present (mouse painting) is made up for
    // sooner, and mouse events waiting to be taken allow no sleep. Any other check only takes
    // what has come.
    int timeoutMs = idle ? msToNextTenth() : 0;
    if (display_ && display_->changed())
        timeoutMs = std::min(timeoutMs, static_cast<int>(minPresentGapMs));
    if (!mouse_.empty()) timeoutMs = 0;
    pumpEvents(timeoutMs);
    checkQuit();
    if (keysBuffered()) return true;
    runIdleWork();
    return false;
}

int SdlPlatform::msToNextTenth() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<int>(tenthMs - ms % tenthMs);
}

uint8_t SdlPlatform::readKey() {
    for (;;) {
        checkQuit();
        if (keysBuffered()) {
            // Dialogues read keys and ignore the mouse.
            mouse_.clear();
            return keys_.pop();
        }
        if (display_) presentNow(*display_, true);
        pumpEvents(eventWaitMs);
        if (!keysBuffered()) runIdleWork();
    }
}

int32_t SdlPlatform::hundredths() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto secs = floor<seconds>(now);
    std::time_t t = system_clock::to_time_t(secs);
    std::tm local{};
    localtime_r(&t, &local);
    auto ms = duration_cast<milliseconds>(now - secs).count();
    int sec = std::min(local.tm_sec, 59);  // a leap second stays in the minute
    return static_cast<int32_t>((local.tm_hour * 3600 + local.tm_min * 60 + sec) * 100 + ms / 10);
}

void SdlPlatform::waitMs(int ms) {
    // The wait counts from now, so a fade step lasts ms in all, present included.
    const uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(std::max(ms, 0));
    if (display_) presentNow(*display_, true);
    // Keys typed meanwhile stay buffered for later.
    for (;;) {
        checkQuit();
        uint64_t now = SDL_GetTicks64();
        if (now >= end) return;
        pumpEvents(static_cast<int>(std::min<uint64_t>(end - now, eventWaitMs)));
    }
}

}  // namespace qv
