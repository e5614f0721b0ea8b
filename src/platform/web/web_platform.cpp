#include "platform/web/web_platform.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "platform/dirty_rects.h"
#include "platform/pc_text.h"

// The page side is Module.qvPage, which app/web/page_main.js sets up from the page's modules.
EM_JS(void, qv_page_open, (), { Module.qvPage.open(); });
EM_JS(void, qv_page_close, (), { Module.qvPage.close(); });
EM_JS(void, qv_page_put, (const void* rgba, int x, int y, int w, int h),
      { Module.qvPage.put(rgba, x, y, w, h); });
EM_JS(void, qv_page_presented, (), { Module.qvPage.presented(); });
EM_JS(int, qv_page_next_event, (), { return Module.qvPage.nextEvent(); });
// Fills kind, button, x, y, notches; 0 when no mouse event waits.
EM_JS(int, qv_page_next_mouse, (int* fields), { return Module.qvPage.nextMouse(fields); });
EM_JS(double, qv_page_time_of_day_ms, (), { return Module.qvPage.timeOfDayMs(); });
EM_JS(double, qv_page_now_ms, (), { return performance.now(); });
// Resolves when a key or a mouse event arrives, or after ms milliseconds.
EM_ASYNC_JS(void, qv_page_wait_for_key, (int ms), { await Module.qvPage.waitForKey(ms); });
EM_JS(void, qv_page_ended, (int status), { Module.qvPage.ended(status); });
EM_JS(void, qv_page_text_wanted, (int wanted), { Module.qvPage.textWanted(wanted > 0); });
EM_ASYNC_JS(void, qv_page_sleep, (int ms), { await Module.qvPage.sleep(ms); });
EM_ASYNC_JS(void, qv_page_await_folder, (), { await Module.qvPage.folderReady; });

namespace qv {
namespace {

constexpr int W = Display::width;
constexpr int H = Display::height;

// What the page queues: a kind in the top byte, its value below.
constexpr int eventKindShift = 24;
constexpr int eventValueMask = (1 << eventKindShift) - 1;
constexpr int controlKeyEvent = 0, extendedKeyEvent = 1, textEvent = 2;

// The page's mouse event kinds and buttons.
constexpr int pagePress = 0, pageRelease = 1, pageMove = 2, pageWheel = 3;
constexpr int pageLeftButton = 0;
enum MouseField { kindField, buttonField, xField, yField, notchesField, mouseFields };

int16_t clampToInt16(int v) {
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

constexpr double msPerDay = 24.0 * 60 * 60 * 1000;

uint8_t eightBit(uint8_t v6) {
    return static_cast<uint8_t>((v6 * 255 + 31) / 63);
}

}  // namespace

void pageEnded(int status) {
    qv_page_ended(status);
}

void awaitPageFolder() {
    qv_page_await_folder();
}

bool WebPlatform::openDisplay(std::string&) {
    qv_page_open();
    open_ = true;
    fullRedraw_ = true;
    return true;
}

void WebPlatform::closeDisplay() {
    if (!open_) return;
    qv_page_close();
    open_ = false;
}

void WebPlatform::mapPalette(const Display& display) {
    constexpr uint32_t opaque = 0xFF000000u;
    for (int n = 0; n < Display::colours; ++n) {
        Rgb6 c = display.shownColour(n);
        mapped_[n] = opaque | static_cast<uint32_t>(eightBit(c.b)) << 16 |
                     static_cast<uint32_t>(eightBit(c.g)) << 8 | eightBit(c.r);
    }
}

void WebPlatform::convertRect(const Display& display, int x, int y, int w, int h) {
    for (int sy = y; sy < y + h; ++sy) {
        const uint8_t* src = display.pixels() + sy * W + x;
        uint32_t* dst = rgba_.data() + sy * W + x;
        for (int i = 0; i < w; ++i) dst[i] = mapped_[src[i]];
    }
}

void WebPlatform::present(Display& display) {
    if (!open_) return;
    bool full = fullRedraw_ || display.paletteChanged();
    if (!full && !display.changed()) return;
    if (full) {
        mapPalette(display);
        convertRect(display, 0, 0, W, H);
        qv_page_put(rgba_.data(), 0, 0, W, H);
    } else {
        DirtyRects rects;
        int count = collectDirtyRects(display, rects);
        for (int i = 0; i < count; ++i) {
            const ScreenRect& r = rects[i];
            convertRect(display, r.x, r.y, r.w, r.h);
            qv_page_put(rgba_.data(), r.x, r.y, r.w, r.h);
        }
    }
    display.clearChanges();
    fullRedraw_ = false;
    qv_page_presented();
}

void WebPlatform::takeEvents() {
    std::array<int, mouseFields> fields{};
    while (qv_page_next_mouse(fields.data())) {
        MouseEvent event;
        switch (fields[kindField]) {
            case pagePress:
                event.kind = MouseEvent::Kind::press;
                break;
            case pageRelease:
                event.kind = MouseEvent::Kind::release;
                break;
            case pageMove:
                event.kind = MouseEvent::Kind::move;
                break;
            case pageWheel:
                event.kind = MouseEvent::Kind::wheel;
                break;
            default:
                continue;
        }
        event.button = fields[buttonField] == pageLeftButton ? MouseEvent::Button::left
                                                             : MouseEvent::Button::right;
        event.x = clampToInt16(fields[xField]);
        event.y = clampToInt16(fields[yField]);
        event.notches = clampToInt16(fields[notchesField]);
        mouse_.push(event);
    }
    for (int event = qv_page_next_event(); event >= 0; event = qv_page_next_event()) {
        int value = event & eventValueMask;
        switch (event >> eventKindShift) {
            case controlKeyEvent:
                keys_.push(static_cast<uint8_t>(value));
                break;
            case extendedKeyEvent:
                keys_.pushExtended(static_cast<uint8_t>(value));
                break;
            case textEvent: {
                int code = pcCodeOf(static_cast<char32_t>(value));
                if (code >= 32 && code != 127) keys_.push(static_cast<uint8_t>(code));
                break;
            }
            default:
                break;
        }
    }
}

bool WebPlatform::nextMouseEvent(MouseEvent& event) {
    return mouse_.nextMouseEvent(event);
}

bool WebPlatform::checkKey(bool idle) {
    takeEvents();
    if (!keys_.empty()) return true;
    // Mouse events waiting to be taken allow no sleep; the present waits for the last of them.
    if (!mouse_.empty()) return false;
    if (display_) present(*display_);
    // Idle, asleep until a key or the next tenth of a second, when the blink changes colour.
    // Any other check (playback, page scrolling) takes only what has come: the playback's own
    // wait gives the page its turn.
    if (idle) {
        auto ms = static_cast<long long>(qv_page_time_of_day_ms());
        qv_page_wait_for_key(static_cast<int>(tenthMs - ms % tenthMs));
        takeEvents();
        if (!keys_.empty()) return true;
    }
    runIdleWork();
    return false;
}

uint8_t WebPlatform::readKey() {
    for (;;) {
        takeEvents();
        if (!keys_.empty()) {
            // Dialogues read keys and ignore the mouse.
            mouse_.clear();
            return keys_.pop();
        }
        if (display_) present(*display_);
        // The idle work (the session history) runs while a read waits, too.
        qv_page_wait_for_key(idleWorkGapMs);
        takeEvents();
        if (keys_.empty()) runIdleWork();
    }
}

void WebPlatform::textWanted(bool wanted) {
    qv_page_text_wanted(wanted ? 1 : 0);
}

int32_t WebPlatform::hundredths() {
    double ms = std::clamp(qv_page_time_of_day_ms(), 0.0, msPerDay - 1);
    return static_cast<int32_t>(ms / 10);
}

void WebPlatform::waitMs(int ms) {
    // The wait counts from now, so a fade step lasts ms in all, present included. Keys typed
    // meanwhile stay queued in the page.
    double start = qv_page_now_ms();
    if (display_) present(*display_);
    int left = static_cast<int>(ms - (qv_page_now_ms() - start));
    if (left > 0) qv_page_sleep(left);
}

}  // namespace qv
