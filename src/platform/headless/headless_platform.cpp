/*
 * Plays a script of keys, mouse actions, waits and screen shots against a clock kept as a
 * millisecond counter. Key checks and key reads both go through settleFront, which works off the
 * items at the front until a key is next or, for a check, a mouse event has been queued or a wait
 * still runs. next_ marks the front, while gestureStep_ and waitEnd_ hold the progress of an item
 * that spans several checks. A used-up script and a quit signal both leave by exception.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/headless/png_writer.h"
#include "platform/quit_signals.h"

namespace qv {
namespace {

constexpr long long msPerDay = 24LL * 60 * 60 * 1000;

// distance * step / length, rounded to the nearest whole number, halves away from zero.
int roundedShare(int distance, int step, int length) {
    // Integer division cuts toward zero, so half the length is added with the product's sign: -3 *
    // 1 over 2 gives (-3 - 1) / 2 = -2.
    int scaled = distance * step;
    return (scaled + (scaled >= 0 ? length / 2 : -(length / 2))) / length;
}

long long realTimeOfDayMs() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms.count();
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(Options options) : options_(std::move(options)) {
    nowMs_ = options_.startMs >= 0 ? options_.startMs : realTimeOfDayMs();
}

bool HeadlessPlatform::openDisplay(std::string& error) {
    if (options_.noDisplay) {
        error = "kein Bildschirm mit 640 x 480 Punkten und 16 Farben";
        return false;
    }
    return true;
}

int32_t HeadlessPlatform::hundredths() {
    // nowMs_ runs on past midnight; the modulo keeps the result within 0 to 8639999.
    return static_cast<int32_t>((nowMs_ % msPerDay) / 10);
}

size_t HeadlessPlatform::keysLeft() const {
    size_t count = 0;
    for (size_t i = next_; i < options_.script.size(); ++i)
        if (options_.script[i].kind == ScriptItem::Kind::key) ++count;
    return count;
}

void HeadlessPlatform::append(const std::vector<ScriptItem>& items) {
    // What was used up goes, so that a long run holds only the keys still ahead.
    auto& script = options_.script;
    script.erase(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(next_));
    // The front item is the same one as before, so gestureStep_ and waitEnd_ keep their values.
    next_ = 0;
    script.insert(script.end(), items.begin(), items.end());
}

// With `reading` set this returns only true, which is why readKey can ignore the result.
bool HeadlessPlatform::settleFront(bool reading) {
    for (;;) {
        if (quitSignalled()) throw QuitRequested{};
        if (next_ >= options_.script.size()) throw ScriptEnded{};
        const ScriptItem& item = options_.script[next_];
        switch (item.kind) {
            case ScriptItem::Kind::key:
                return true;
            case ScriptItem::Kind::shot:
                if (display_) writeScreenPng(*display_, item.shotFile);
                ++next_;
                break;
            case ScriptItem::Kind::mouse: {
                MouseEvent event;
                bool more = nextGestureEvent(item.mouse, event);
                if (!more) {
                    gestureStep_ = 0;
                    ++next_;
                    break;
                }
                // A read loops here until the gesture has no events left, including one that
                // earlier checks had half delivered.
                if (reading) break;  // dialogues ignore the mouse
                mouse_.push(event);
                mouseMoved_ = true;
                return false;
            }
            case ScriptItem::Kind::wait:
                // The end is fixed when the wait first reaches the front: a wait of 50 met at 1000
                // ends at 1050, and the program's own waits count toward it.
                if (waitEnd_ < 0) waitEnd_ = nowMs_ + item.waitMs;
                if (nowMs_ >= waitEnd_ || reading) {
                    // A read jumps to the end of the wait; a check that comes late must not turn
                    // the clock back.
                    if (nowMs_ < waitEnd_) nowMs_ = waitEnd_;
                    waitEnd_ = -1;
                    ++next_;
                    break;
                }
                return false;
        }
    }
}

bool HeadlessPlatform::nextGestureEvent(const MouseGesture& g, MouseEvent& event) {
    using Kind = MouseGesture::Kind;
    const int step = gestureStep_++;
    event = MouseEvent{};
    event.x = g.x1;
    event.y = g.y1;
    switch (g.kind) {
        case Kind::wheel:
            if (step > 0) return false;
            event.kind = MouseEvent::Kind::wheel;
            event.notches = g.notches;
            return true;
        case Kind::click:
        case Kind::rightClick:
            if (step > 1) return false;
            event.kind = step == 0 ? MouseEvent::Kind::press : MouseEvent::Kind::release;
            if (g.kind == Kind::rightClick) event.button = MouseEvent::Button::right;
            return true;
        case Kind::drag:
            break;
    }
    // Pressed at the first point, moved one pixel at a time along the line, released at the
    // second: step k of `length` is the point k / length of the way, rounded.
    const int dx = g.x2 - g.x1, dy = g.y2 - g.y1;
    const int length = std::max(std::abs(dx), std::abs(dy));
    // From (0, 0) to (4, 2) the length is 4: moves to (1, 1), (2, 1), (3, 2) and (4, 2), then the
    // release at step 5. Equal points have length 0 and go from press to release, so roundedShare
    // never divides by zero.
    if (step == 0) {
        event.kind = MouseEvent::Kind::press;
    } else if (step <= length) {
        event.kind = MouseEvent::Kind::move;
        event.x = static_cast<int16_t>(g.x1 + roundedShare(dx, step, length));
        event.y = static_cast<int16_t>(g.y1 + roundedShare(dy, step, length));
    } else if (step == length + 1) {
        event.kind = MouseEvent::Kind::release;
        event.x = g.x2;
        event.y = g.y2;
    } else {
        return false;
    }
    return true;
}

bool HeadlessPlatform::keyWaiting() {
    // settleFront only ever sets this flag; left set, it would stop the clock for later checks.
    mouseMoved_ = false;
    if (settleFront(false)) return true;
    // A script wait runs, and the check takes a millisecond; a mouse event takes no time.
    if (!mouseMoved_) ++nowMs_;
    runIdleWork();
    return false;
}

uint8_t HeadlessPlatform::readKey() {
    mouse_.clear();
    long long before = nowMs_;
    settleFront(true);
    // A read that waited was idle time, as the window's would be.
    if (nowMs_ != before) runIdleWork();
    return options_.script[next_++].key;
}

}  // namespace qv
