#pragma once
#include <string>

namespace qv {

// Where the glyph of a character code is kept in a font set, for a lettering size.
struct GlyphSource {
    const char* extension;  // ".FN1", ".FN2" or ".FN3"
    int record;
    int firstColumn;  // of the glyph's w x w part of the record
    int firstRow;
};

// The glyph size w of a lettering size: 32, 16 or 8.
int glyphWidth(int letteringSize);
// Whether the code has a glyph: 32..95.
bool hasGlyph(int code);
// For a code that has a glyph.
GlyphSource glyphSource(int letteringSize, int code);
// The space of the large font, the eraser of every size.
GlyphSource eraserSource();

}  // namespace qv
