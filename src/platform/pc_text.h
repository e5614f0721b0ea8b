#pragma once
#include <cstddef>
#include <string>

namespace qv {

// The program's strings are in the PC character set (code page 437); standard output, key
// scripts and file names are UTF-8.
namespace pc {
constexpr char aUmlaut = static_cast<char>(132), oUmlaut = static_cast<char>(148);
constexpr char uUmlaut = static_cast<char>(129), capitalAUmlaut = static_cast<char>(142);
constexpr char capitalOUmlaut = static_cast<char>(153), capitalUUmlaut = static_cast<char>(154);
constexpr char sharpS = static_cast<char>(225);
// Shown for a character the screen font has no glyph for.
constexpr char placeholder = static_cast<char>(254);
// Ends a name cut at the end of its line.
constexpr char goesOn = static_cast<char>(16);
}  // namespace pc

std::string pcToUtf8(const std::string& pcText);
// Unicode code point -> PC character code, or -1 when the PC set has no such character.
int pcCodeOf(char32_t codePoint);
// UTF-8 -> PC text; characters without a PC code become "?".
std::string utf8ToPc(const std::string& utf8);

// A file name (UTF-8, as the file system holds it) as PC text for the screen, at most `width`
// characters: each character by its PC code; one without a glyph in the screen font, a
// control character or a byte that is not UTF-8 as the placeholder. A longer name shows its
// first width - 1 characters and the goes-on mark.
std::string nameForScreen(const std::string& name, size_t width);

// Characters (not bytes) in a UTF-8 text.
size_t utf8Length(const std::string& utf8);
// Removes the last UTF-8 character.
void popUtf8(std::string& utf8);

}  // namespace qv
