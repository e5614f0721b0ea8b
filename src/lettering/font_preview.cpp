/*
 * Paints a sample of the current font set into a square of 32 by 32 grid cells. The lettering size
 * picks a table of steps; each step has a record decoded into the shared glyph buffer and copies a
 * rectangle of it to a place in the square. The steps of a table together cover the whole square.
 */
#include "lettering/font_panel.h"
#include "lettering/glyph_loader.h"
#include "picture/colours.h"
#include "picture/grid.h"

namespace qv {
namespace {

constexpr int previewGridX = 245, previewGridY = 104;
constexpr int previewLeft = 490, previewTop = 248, previewRight = 553, previewBottom = 311;

// One step of a preview: a part of a record drawn at a preview position.
struct PreviewStep {
    const char* extension;
    int record;
    int firstColumn, lastColumn, firstRow, lastRow;
    int x, y;
};

// Large: the letter A. Medium: A and B above 0 and 1. Small: A..D, E..H, 0..3, codes 32..35.
constexpr PreviewStep largeSteps[] = {
    {".FN2", 1, 0, 31, 0, 31, 0, 0},
};
// A is code 65, one past 64, so it is the right half of record 0 and starts at column 16. 0 is
// code 48, 16 past 32, so at two glyphs a record it opens record 8, in the lower rows.
constexpr PreviewStep mediumSteps[] = {
    {".FN3", 0, 16, 31, 0, 15, 0, 0},
    {".FN3", 1, 0, 15, 0, 15, 16, 0},
    {".FN3", 8, 0, 31, 16, 31, 0, 16},
};
constexpr PreviewStep smallSteps[] = {
    {".FN3", 24, 8, 31, 0, 7, 0, 0},   {".FN3", 25, 0, 7, 0, 7, 24, 0},
    {".FN3", 25, 8, 31, 0, 7, 0, 8},   {".FN3", 26, 0, 7, 0, 7, 24, 8},
    {".FN3", 28, 0, 31, 8, 15, 0, 16}, {".FN3", 24, 0, 31, 8, 15, 0, 24},
};

template <size_t N>
void drawSteps(Editor& editor, Lettering& lettering, const PreviewStep (&steps)[N]) {
    for (const PreviewStep& step : steps) {
        loadGlyph(editor.files, lettering, lettering.fontName + step.extension, step.record);
        for (int c = step.firstColumn; c <= step.lastColumn; ++c)
            for (int r = step.firstRow; r <= step.lastRow; ++r)
                gridDot(editor, previewGridX + step.x + c - step.firstColumn,
                        previewGridY + step.y + r - step.firstRow,
                        shadeColour(glyphPixel(lettering.glyphBuffer, c, r)));
    }
}

}  // namespace

void drawFontPreview(Editor& editor, Lettering& lettering) {
    // A font file that cannot be opened leaves the buffer as it is, so the steps then draw these
    // zeros and not a glyph of some earlier call.
    lettering.glyphBuffer.fill(0);
    editor.display.setColour(colours::background);
    editor.display.bar(previewLeft, previewTop, previewRight, previewBottom);
    switch (lettering.letteringSize) {
        case letteringSizes::medium:
            drawSteps(editor, lettering, mediumSteps);
            break;
        case letteringSizes::small:
            drawSteps(editor, lettering, smallSteps);
            break;
        default:
            drawSteps(editor, lettering, largeSteps);
            break;
    }
}

}  // namespace qv
