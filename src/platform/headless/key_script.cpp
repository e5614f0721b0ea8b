/*
 * Turns script text into the list of items that a scripted run plays back. parseKeyScript walks
 * the text once: characters outside angle brackets become keys, and each bracketed token goes to
 * addToken, which tries the key names first and then a command word with its arguments. The
 * helpers that read numbers and gestures are handed the whole token so that a ScriptError can
 * carry it. A malformed token throws, so the caller gets the complete list or none.
 */
#include "platform/headless/key_script.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/path.h"
#include "platform/pc_text.h"

namespace qv {
namespace {

// An extended key becomes two items, keys::extended and then `code`; the others are the single
// byte `code`.
struct NamedKey {
    const char* name;
    bool extended;
    uint8_t code;
};

// Names must be in upper case, because addToken compares them with the upper-cased token. LT is
// there because a plain '<' opens a token.
constexpr NamedKey kNamedKeys[] = {
    {"ENTER", false, keys::enter},
    {"ESC", false, keys::esc},
    {"TAB", false, keys::tab},
    {"BS", false, keys::backspace},
    {"SPACE", false, keys::space},
    {"LT", false, '<'},
    {"F1", true, 59},
    {"F2", true, 60},
    {"F3", true, 61},
    {"F4", true, 62},
    {"F5", true, 63},
    {"F6", true, 64},
    {"F7", true, 65},
    {"F8", true, 66},
    {"F9", true, 67},
    {"F10", true, 68},
    {"F11", true, scan::f11},
    {"F12", true, scan::f12},
    {"HOME", true, scan::home},
    {"END", true, scan::end},
    {"UP", true, scan::up},
    {"DOWN", true, scan::down},
    {"LEFT", true, scan::left},
    {"RIGHT", true, scan::right},
    {"PGUP", true, scan::pageUp},
    {"PGDN", true, scan::pageDown},
    {"INS", true, scan::insert},
    {"DEL", true, scan::del},
    {"C-PGUP", true, scan::ctrlPageUp},
    {"C-PGDN", true, scan::ctrlPageDown},
    {"C-HOME", true, scan::ctrlHome},
    {"C-END", true, scan::ctrlEnd},
    {"C-LEFT", true, scan::ctrlLeft},
    {"C-RIGHT", true, scan::ctrlRight},
    {"S-TAB", true, scan::shiftTab},
};

ScriptItem keyItem(uint8_t code) {
    ScriptItem item;
    item.key = code;
    return item;
}

// The number after a word such as "code " in a token; refuses anything but plain digits.
long long numberIn(const std::string& text, long long max, const std::string& token) {
    // Twelve characters fit a long long with room to spare, so the conversion cannot overflow.
    if (text.empty() || text.size() > 12) throw ScriptError{token};
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the test of `end` is what refuses
    // "12x".
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max)
        throw ScriptError{token};
    return value;
}

// Fields apart by single blanks.
std::vector<std::string> fieldsOf(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t blank = text.find(' ', start);
        // Two blanks in a row give an empty field, which numberIn then refuses. At the last field
        // the count is larger than what is left, and substr clips it.
        fields.push_back(text.substr(start, blank - start));
        if (blank == std::string::npos) return fields;
        start = blank + 1;
    }
}

// <click X Y>, <rclick X Y>, <drag X1 Y1 X2 Y2>: points on the 640 x 480 screen.
ScriptItem gestureItem(MouseGesture::Kind kind, const std::string& rest, size_t points,
                       const std::string& token) {
    std::vector<std::string> fields = fieldsOf(rest);
    // `points` is 1 or 2, so this test also keeps the loop below within the four values.
    if (fields.size() != 2 * points) throw ScriptError{token};
    int16_t values[4] = {};
    for (size_t i = 0; i < fields.size(); ++i) {
        // Even fields are x, up to 639, and odd ones y, up to 479, so the narrowing to 16 bits
        // loses nothing.
        long long limit = (i % 2 == 0 ? Display::width : Display::height) - 1;
        values[i] = static_cast<int16_t>(numberIn(fields[i], limit, token));
    }
    ScriptItem item;
    item.kind = ScriptItem::Kind::mouse;
    item.mouse.kind = kind;
    // With a single point the second one repeats the first.
    item.mouse.x1 = item.mouse.x2 = values[0];
    item.mouse.y1 = item.mouse.y2 = values[1];
    if (points == 2) {
        item.mouse.x2 = values[2];
        item.mouse.y2 = values[3];
    }
    return item;
}

ScriptItem wheelItem(const std::string& rest, const std::string& token) {
    bool negative = !rest.empty() && rest[0] == '-';
    // The sign comes off first because numberIn refuses negative values: "-3" is read as 3 and
    // negated below.
    long long notches = numberIn(negative ? rest.substr(1) : rest, maxWheelNotches, token);
    ScriptItem item;
    item.kind = ScriptItem::Kind::mouse;
    item.mouse.kind = MouseGesture::Kind::wheel;
    item.mouse.notches = static_cast<int16_t>(negative ? -notches : notches);
    return item;
}

void addToken(const std::string& token, const std::string& inner, std::vector<ScriptItem>& items) {
    std::string upper = upperCase(inner);
    for (const NamedKey& named : kNamedKeys) {
        if (upper != named.name) continue;
        // The prefix must come before the code, since the program reads the two as successive
        // keys.
        if (named.extended) items.push_back(keyItem(keys::extended));
        items.push_back(keyItem(named.code));
        return;
    }
    // Only the first blank splits, and `rest` is cut from the text as written, so a shot's file
    // name keeps its case and its blanks.
    size_t space = inner.find(' ');
    if (space == std::string::npos) throw ScriptError{token};
    std::string word = upperCase(inner.substr(0, space));
    std::string rest = inner.substr(space + 1);
    if (word == "CODE") {
        items.push_back(keyItem(static_cast<uint8_t>(numberIn(rest, 255, token))));
    } else if (word == "SCAN") {
        // "scan 59" thus gives the same two keys as "F1", while "code 59" gives the one byte 59.
        items.push_back(keyItem(keys::extended));
        items.push_back(keyItem(static_cast<uint8_t>(numberIn(rest, 255, token))));
    } else if (word == "WAIT") {
        ScriptItem item;
        item.kind = ScriptItem::Kind::wait;
        item.waitMs = numberIn(rest, 1000000000000LL, token);
        items.push_back(item);
    } else if (word == "CLICK") {
        items.push_back(gestureItem(MouseGesture::Kind::click, rest, 1, token));
    } else if (word == "RCLICK") {
        items.push_back(gestureItem(MouseGesture::Kind::rightClick, rest, 1, token));
    } else if (word == "DRAG") {
        items.push_back(gestureItem(MouseGesture::Kind::drag, rest, 2, token));
    } else if (word == "WHEEL") {
        items.push_back(wheelItem(rest, token));
    } else if (word == "SHOT") {
        if (rest.empty()) throw ScriptError{token};
        ScriptItem item;
        item.kind = ScriptItem::Kind::shot;
        item.shotFile = rest;
        items.push_back(item);
    } else {
        throw ScriptError{token};
    }
}

}  // namespace

std::vector<ScriptItem> parseKeyScript(const std::string& text) {
    std::vector<ScriptItem> items;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // Line breaks only lay out the script; a press of Enter has to be written as a token.
        if (c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '<') {
            size_t close = text.find('>', i + 1);
            // A line break or another '<' ahead of the '>' means the token was never closed:
            // "<ENT" at a line's end is reported instead of swallowing the next line.
            size_t lineEnd = text.find_first_of("\r\n<", i + 1);
            if (close == std::string::npos || (lineEnd != std::string::npos && lineEnd < close)) {
                size_t stop = lineEnd == std::string::npos ? text.size() : lineEnd;
                throw ScriptError{text.substr(i, std::min(stop - i, size_t{20}))};
            }
            addToken(text.substr(i, close - i + 1), text.substr(i + 1, close - i - 1), items);
            i = close + 1;
            continue;
        }
        // One UTF-8 character is one key.
        size_t len = 1;
        // Plain char may be signed, which would make every lead byte negative and fail the
        // comparisons below.
        unsigned char lead = static_cast<unsigned char>(c);
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        std::string pcChar = utf8ToPc(text.substr(i, len));
        // A character that converts to nothing still counts as a key press, as '?'.
        items.push_back(keyItem(static_cast<uint8_t>(pcChar.empty() ? '?' : pcChar[0])));
        // A sequence cut off by the end of the text may carry i past it; substr has clipped the
        // piece and the loop test ends the walk.
        i += len;
    }
    return items;
}

}  // namespace qv
