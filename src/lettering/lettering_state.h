#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace qv {

constexpr int glyphSize = 32;

// The current font set and lettering size, and the last glyph record decoded.
struct Lettering {
    std::string fontName = "FIXRUND";
    int16_t letteringSize = 0;  // 0 large (32), 1 medium (16), 2 small (8)
    // Indexed column first: glyphBuffer[column * 32 + row].
    std::array<uint8_t, glyphSize * glyphSize> glyphBuffer{};
};

}  // namespace qv
