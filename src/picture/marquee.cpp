/*
 * Works out which sides of a cell lie on the kept selection's edge and draws them, as dashes over
 * an edit window cell or as alternate dots in the strip. Both views ask marqueeSides, so they
 * agree on the edge.
 */
#include "picture/marquee.h"

#include "picture/colours.h"
#include "picture/edit_grid.h"
#include "picture/views.h"

namespace qv {
namespace {

constexpr int dashLength = 2;

// Dashes that run on from one cell to the next: the colour by the screen position.
int dashColour(int along) {
    // Pixels 0 and 1 get the marquee colour, 2 and 3 the gap colour, 4 and 5 the marquee colour
    // again.
    return (along / dashLength) % 2 == 0 ? colours::marquee : colours::marqueeGap;
}

void dashedRow(Display& d, int left, int right, int y) {
    for (int x = left; x <= right; ++x) d.putPixel(x, y, dashColour(x));
}

void dashedColumn(Display& d, int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y) d.putPixel(x, y, dashColour(y));
}

}  // namespace

MarqueeSides marqueeSides(const Model& model, int column, int row) {
    CellRect s = model.keptSelection();
    if (!s.contains(column, row)) return {};
    return {column == s.left, row == s.top, column == s.right, row == s.bottom};
}

void drawMarqueeEdges(Editor& editor, int c, int r) {
    const EditorState& s = editor.model.state;
    MarqueeSides sides = marqueeSides(editor.model, s.windowColumn + c, s.windowRow + r);
    if (!sides.any()) return;
    PixelRect box = editGrid(editor).cell(c, r);
    Display& d = editor.display;
    if (sides.top) dashedRow(d, box.left, box.right, box.top);
    if (sides.bottom) dashedRow(d, box.left, box.right, box.bottom);
    // The columns come after the rows, so a corner pixel takes its colour from its y.
    if (sides.left) dashedColumn(d, box.left, box.top, box.bottom);
    if (sides.right) dashedColumn(d, box.right, box.top, box.bottom);
}

bool stripMarqueeDot(const Model& model, int column, int row) {
    return marqueeSides(model, column, row).any() && (column + row) % 2 == 0;
}

}  // namespace qv
