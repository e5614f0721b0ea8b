#pragma once
#include <cstdint>
#include <string>

#include "lettering/glyph_record.h"

namespace qv {

constexpr int glyphSize = glyphPixels;

// The current font set and lettering size, and the last glyph record decoded.
struct Lettering {
    std::string fontName = "FIXRUND";
    // The running program's folder, where the installed font sets are looked for.
    std::string programFolder;
    int16_t letteringSize = 0;  // 0 large (32), 1 medium (16), 2 small (8)
    // Indexed column first: glyphBuffer[column * 32 + row].
    Glyph glyphBuffer{};
};

namespace letteringSizes {
constexpr int16_t large = 0, medium = 1, small = 2;
}  // namespace letteringSizes

}  // namespace qv
