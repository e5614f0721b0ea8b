#include "platform/headless/headless_platform.h"

#include <chrono>
#include <ctime>

#include "platform/headless/png_writer.h"
#include "platform/quit_signals.h"

namespace qv {
namespace {

constexpr long long msPerDay = 24LL * 60 * 60 * 1000;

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
    return static_cast<int32_t>((nowMs_ % msPerDay) / 10);
}

uint32_t HeadlessPlatform::randomSeed() {
    if (options_.seed) return *options_.seed;
    return static_cast<uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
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
    next_ = 0;
    script.insert(script.end(), items.begin(), items.end());
}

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
            case ScriptItem::Kind::wait:
                if (waitEnd_ < 0) waitEnd_ = nowMs_ + item.waitMs;
                if (nowMs_ >= waitEnd_ || reading) {
                    if (nowMs_ < waitEnd_) nowMs_ = waitEnd_;
                    waitEnd_ = -1;
                    ++next_;
                    break;
                }
                return false;
        }
    }
}

bool HeadlessPlatform::keyWaiting() {
    if (settleFront(false)) return true;
    ++nowMs_;
    return false;
}

uint8_t HeadlessPlatform::readKey() {
    settleFront(true);
    return options_.script[next_++].key;
}

}  // namespace qv
