#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace qv {

constexpr int glyphRecordBytes = 256;
constexpr int glyphPixels = 32;

// 32 x 32 pixels of values 0..3, column first: glyph[column * 32 + row].
using Glyph = std::array<uint8_t, glyphPixels * glyphPixels>;

// A glyph record is packed like a 32 x 32 block of a logo file: four bands of eight rows, each
// band eight tiles of four columns, each tile eight bytes (one a row), four pixels a byte with
// the leftmost in the highest bits.
void decodeGlyphRecord(const uint8_t* record, Glyph& glyph);
void encodeGlyphRecord(const Glyph& glyph, uint8_t* record);

inline uint8_t glyphPixel(const Glyph& glyph, int column, int row) {
    return glyph[static_cast<std::size_t>(column * glyphPixels + row)];
}
inline void setGlyphPixel(Glyph& glyph, int column, int row, uint8_t value) {
    glyph[static_cast<std::size_t>(column * glyphPixels + row)] = value;
}

}  // namespace qv
