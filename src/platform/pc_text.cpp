#include "platform/pc_text.h"

#include <array>
#include <utility>

namespace qv {
namespace {

constexpr std::array<std::pair<char32_t, int>, 7> kUmlauts{
    {{U'ä', 132}, {U'ö', 148}, {U'ü', 129}, {U'Ä', 142}, {U'Ö', 153}, {U'Ü', 154}, {U'ß', 225}}};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

int pcCodeOf(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (auto [u, code] : kUmlauts)
        if (u == cp) return code;
    return -1;
}

std::string pcToUtf8(const std::string& pcText) {
    std::string out;
    for (unsigned char ch : pcText) {
        char32_t cp = ch < 0x80 ? ch : U'?';
        for (auto [u, code] : kUmlauts)
            if (code == ch) cp = u;
        appendUtf8(out, cp);
    }
    return out;
}

std::string utf8ToPc(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        size_t len = 1;
        if (c >= 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            len = 2;
            cp = c & 0x1F;
        }
        for (size_t k = 1; k < len && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;
        int code = pcCodeOf(cp);
        out += static_cast<char>(code < 0 ? '?' : code);
    }
    return out;
}

}  // namespace qv
