/*
 * Converts text between the PC character set and UTF-8 and prepares file names for the screen. One
 * table of code points, built on first use, serves both directions: pcToUtf8 looks codes up in it
 * and pcCodeOf searches it. utf8ToPc and nameForScreen both decode with nextCodePoint but differ
 * in what they show for a character they cannot use.
 */
#include "platform/pc_text.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <utility>

#include "platform/font8x8.h"

namespace qv {
namespace {

constexpr int firstHigh = 0x80;
constexpr int codes = 256;
// The decoder yields at most 21 bits, so no decoded character can equal this value.
constexpr char32_t invalid = 0xFFFFFFFF;

// The characters the program's own texts use; they stand even where iconv has no code page 437.
constexpr std::array<std::pair<int, char32_t>, 7> kUmlauts{
    {{132, U'ä'}, {148, U'ö'}, {129, U'ü'}, {142, U'Ä'}, {153, U'Ö'}, {154, U'Ü'}, {225, U'ß'}}};

// Code point of every PC code from 128 on, by iconv's code page 437; 0 where there is none.
std::array<char32_t, codes> makeHighTable() {
    std::array<char32_t, codes> table{};
    // Filled in first, so that they are there when the table is returned early without iconv.
    for (auto [code, cp] : kUmlauts) table[static_cast<size_t>(code)] = cp;
    iconv_t cd = iconv_open("UTF-32LE", "CP437");
    if (cd == reinterpret_cast<iconv_t>(-1)) return table;
    for (int code = firstHigh; code < codes; ++code) {
        char in = static_cast<char>(code);
        // There is room for two UTF-32 units, so the test for 4 bytes below accepts only a code
        // that gives exactly one.
        std::array<unsigned char, 8> out{};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out.data());
        size_t inLeft = 1, outLeft = out.size();
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
            out.size() - outLeft == 4)
            table[static_cast<size_t>(code)] =
                out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
        // Puts the converter back to its initial state, so that a failed code cannot affect the
        // next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return table;
}

const std::array<char32_t, codes>& highTable() {
    static const std::array<char32_t, codes> table = makeHighTable();
    return table;
}

// Three bytes are the most needed, as the characters of code page 437 lie below 0x10000. For
// example, 0xE4 becomes C3 A4.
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

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Decodes the character at `i` and moves past it; `invalid` for a byte that starts no
// well-formed character (it alone is passed).
char32_t nextCodePoint(const std::string& utf8, size_t& i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length; 0 marks a continuation byte, which cannot start a character.
    size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (len == 0 || i + len > utf8.size()) {
        ++i;
        return len == 1 ? c : invalid;
    }
    // The mask strips the length bits from the lead byte: C3 with length 2 leaves 3, and A4 then
    // adds its six bits to make 0xE4.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        unsigned char next = static_cast<unsigned char>(utf8[i + k]);
        if (!isContinuation(next)) {
            // Only the lead byte is passed, because the byte that broke the sequence may itself
            // start a good character.
            ++i;
            return invalid;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += len;
    return cp;
}

bool hasScreenGlyph(int code) {
    // The space is blank by nature; any other glyph without a set pixel counts as missing.
    if (code == ' ') return true;
    for (uint8_t row : font8x8[code])
        if (row != 0) return true;
    return false;
}

}  // namespace

int pcCodeOf(char32_t cp) {
    if (cp < firstHigh) return static_cast<int>(cp);
    const auto& table = highTable();
    // The search starts at 128, so the unused zero entries of the lower half are never compared.
    for (int code = firstHigh; code < codes; ++code)
        if (table[static_cast<size_t>(code)] == cp) return code;
    return -1;
}

std::string pcToUtf8(const std::string& pcText) {
    std::string out;
    for (unsigned char ch : pcText) {
        char32_t cp = ch < firstHigh ? ch : highTable()[ch];
        // A zero stands for a code without a character, so a zero byte in the text also comes out
        // as "?".
        appendUtf8(out, cp == 0 ? U'?' : cp);
    }
    return out;
}

std::string utf8ToPc(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = nextCodePoint(utf8, i);
        int code = cp == invalid ? -1 : pcCodeOf(cp);
        out += static_cast<char>(code < 0 ? '?' : code);
    }
    return out;
}

std::string nameForScreen(const std::string& name, size_t width) {
    std::string shown;
    for (size_t i = 0; i < name.size();) {
        char32_t cp = nextCodePoint(name, i);
        int code = cp == invalid ? -1 : pcCodeOf(cp);
        // The first test also keeps -1 from being used as an index into the font.
        bool drawable = code >= ' ' && code != 0x7F && hasScreenGlyph(code);
        shown += drawable ? static_cast<char>(code) : pc::placeholder;
    }
    if (shown.size() > width && width > 0) {
        // PC text has one byte per character, so this cannot split one: at width 5, "LONGNAME"
        // becomes "LONG" and the mark.
        shown.resize(width - 1);
        shown += pc::goesOn;
    }
    return shown;
}

size_t utf8Length(const std::string& utf8) {
    size_t n = 0;
    // Each character has one byte that is not a continuation byte, so "aä" counts 2 for its 3
    // bytes.
    for (unsigned char c : utf8) n += isContinuation(c) ? 0 : 1;
    return n;
}

void popUtf8(std::string& utf8) {
    while (!utf8.empty() && isContinuation(static_cast<unsigned char>(utf8.back())))
        utf8.pop_back();
    // The loop has removed the continuation bytes; this takes the lead byte or a plain ASCII
    // character.
    if (!utf8.empty()) utf8.pop_back();
}

}  // namespace qv
