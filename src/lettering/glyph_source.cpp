/*
 * Maps a character code and a lettering size to a font file, a record and the glyph's corner in
 * that record. Codes 32..63 and 64..95 form two sets of 32, each counted from its own start.
 */
#include "lettering/glyph_source.h"

#include "lettering/lettering_state.h"

namespace qv {
namespace {

constexpr int firstCode = 32, lettersCode = 64, lastCode = 95;
constexpr int mediumWidth = 16, smallWidth = 8;
// Medium glyphs take records 0..15 of the same file, so the small ones in 24..31 stay clear of
// them.
constexpr int smallFirstRecord = 24;
constexpr int smallPerRecord = 4;
constexpr int mediumPerRecord = 2;

}  // namespace

int glyphWidth(int letteringSize) {
    switch (letteringSize) {
        case letteringSizes::medium:
            return mediumWidth;
        case letteringSizes::small:
            return smallWidth;
        default:
            return glyphSize;
    }
}

bool hasGlyph(int code) {
    return code >= firstCode && code <= lastCode;
}

// A code below 32 would give a negative k, hence the check with hasGlyph beforehand. In small
// lettering 0 is code 48, so k is 16: record 24 + 16 / 4 = 28, column 0, row 8.
GlyphSource glyphSource(int letteringSize, int code) {
    const bool letters = code >= lettersCode;
    const int k = code - (letters ? lettersCode : firstCode);
    switch (letteringSize) {
        case letteringSizes::medium:
            // Codes 64.. in rows 0..15, codes 32.. in rows 16..31, two glyphs a row.
            return {".FN3", k / mediumPerRecord, (k % mediumPerRecord) * mediumWidth,
                    letters ? 0 : mediumWidth};
        case letteringSizes::small:
            // Codes 64.. in rows 0..7, codes 32.. in rows 8..15, four glyphs a row.
            return {".FN3", smallFirstRecord + k / smallPerRecord,
                    (k % smallPerRecord) * smallWidth, letters ? 0 : smallWidth};
        default:
            return {letters ? ".FN2" : ".FN1", k, 0, 0};
    }
}

GlyphSource eraserSource() {
    return {".FN1", 0, 0, 0};
}

}  // namespace qv
