#pragma once
#include <cstdint>

namespace qv {

// The 8 x 8 screen font, indexed by PC character code; row 0 first, bit 7 the leftmost pixel.
// Codes without a glyph are blank.
extern const uint8_t font8x8[256][8];

}  // namespace qv
