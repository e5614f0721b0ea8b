#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// A mouse action of a key script, in screen pixels.
struct MouseGesture {
    enum class Kind : uint8_t { click, rightClick, drag, wheel } kind = Kind::click;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // click and right click: the first point
    int16_t notches = 0;                     // wheel
};

// One step of a key script: a key character, a pause in which no key waits, a screenshot or
// a mouse action.
struct ScriptItem {
    enum class Kind { key, wait, shot, mouse } kind = Kind::key;
    uint8_t key = 0;
    long long waitMs = 0;
    std::string shotFile;
    MouseGesture mouse;
};

// Wheel notches a <wheel N> token may give, either way.
constexpr int maxWheelNotches = 10000;

// A script that cannot be read; `token` names the offending text.
struct ScriptError {
    std::string token;
};

// UTF-8 text -> items. Line breaks are not keys; <...> tokens name keys and actions.
std::vector<ScriptItem> parseKeyScript(const std::string& text);

}  // namespace qv
