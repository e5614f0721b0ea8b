/*
 * Makes text fit to print on one line: printable ASCII and well-formed UTF-8 are copied, and other
 * bytes become hex escapes. A backslash is doubled, so that an escape cannot be confused with the
 * same characters in the text.
 */
#include "platform/printable.h"

#include <cstdint>

namespace qv {
namespace {

// The length of the well-formed UTF-8 sequence of two to four bytes at `at`, 0 when there is
// none or it encodes a C1 control.
size_t sequenceLength(const std::string& text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(at);
    // Leads from 0x80 to 0xC1 give 0; those above 0xF4 give 3 here and are turned away by the next
    // test.
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) return 0;
    uint32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    // Refuses overlong forms: E0 80 AF decodes to 0x2F, which is below 0x800.
    bool shortest =
        length == 2 || (length == 3 && code >= 0x800) || (length == 4 && code >= 0x10000);
    bool valid = shortest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid && (code < 0x80 || code > 0x9F) ? length : 0;
}

}  // namespace

std::string printable(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        auto c = static_cast<uint8_t>(text[at]);
        if (c == '\\') {
            out += "\\\\";
            ++at;
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++at;
        } else if (size_t length = c >= 0x80 ? sequenceLength(text, at) : 0) {
            out.append(text, at, length);
            at += length;
        } else {
            // Only this byte is escaped, 0x1B as \x1b, and decoding starts afresh at the next.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            ++at;
        }
    }
    return out;
}

}  // namespace qv
