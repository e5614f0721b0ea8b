#pragma once
#include <string>

namespace qv {

// The program's strings are in the PC character set; standard output and key scripts are UTF-8.
namespace pc {
constexpr char aUmlaut = static_cast<char>(132), oUmlaut = static_cast<char>(148);
constexpr char uUmlaut = static_cast<char>(129), capitalAUmlaut = static_cast<char>(142);
constexpr char capitalOUmlaut = static_cast<char>(153), capitalUUmlaut = static_cast<char>(154);
constexpr char sharpS = static_cast<char>(225);
}  // namespace pc

std::string pcToUtf8(const std::string& pcText);
// Unicode code point -> PC character code, or -1 when the PC set has no such character.
int pcCodeOf(char32_t codePoint);
// UTF-8 -> PC text; characters without a PC code become "?".
std::string utf8ToPc(const std::string& utf8);

}  // namespace qv
