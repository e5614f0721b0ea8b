/*
 * Converts glyphs between the packed 256-byte record and one byte a pixel. Both directions share
 * the same offset arithmetic, so each undoes the other for pixel values 0..3.
 */
#include "lettering/glyph_record.h"

namespace qv {
namespace {

constexpr int bandBytes = 64;
constexpr int tileBytes = 8;
constexpr int tileColumns = 4;
constexpr int tilesPerBand = 8;

// Byte 77 lies in band 1, at row 5 of its tile, so its row is 8 + 5 = 13; it belongs to tile 1 of
// the band and covers columns 4..7.
int rowOf(int offset) {
    return tileBytes * (offset / bandBytes) + offset % tileBytes;
}

int firstColumnOf(int offset) {
    return tileColumns * ((offset / tileBytes) % tilesPerBand);
}

int shiftOf(int pixel) {
    return 6 - 2 * pixel;  // the leftmost pixel in bits 7-6
}

}  // namespace

void decodeGlyphRecord(const uint8_t* record, Glyph& glyph) {
    for (int t = 0; t < glyphRecordBytes; ++t) {
        int row = rowOf(t), column = firstColumnOf(t);
        for (int p = 0; p < tileColumns; ++p)
            setGlyphPixel(glyph, column + p, row,
                          static_cast<uint8_t>((record[t] >> shiftOf(p)) & 3));
    }
}

void encodeGlyphRecord(const Glyph& glyph, uint8_t* record) {
    for (int t = 0; t < glyphRecordBytes; ++t) {
        int row = rowOf(t), column = firstColumnOf(t);
        int byte = 0;
        // The mask keeps a value above 3 from spilling into its neighbours' bits.
        for (int p = 0; p < tileColumns; ++p)
            byte |= (glyphPixel(glyph, column + p, row) & 3) << shiftOf(p);
        record[t] = static_cast<uint8_t>(byte);
    }
}

}  // namespace qv
