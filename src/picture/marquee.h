#pragma once
#include "picture/editor.h"

namespace qv {

// The kept selection's marquee: dashes along its edge, drawn with the cells it runs over.

// The sides of the current picture's cell (column, row) that lie on the selection's edge.
struct MarqueeSides {
    bool left = false, top = false, right = false, bottom = false;
    bool any() const { return left || top || right || bottom; }
};
MarqueeSides marqueeSides(const Model& model, int column, int row);

// Over window cell (c, r)'s tile, just drawn: the dashes of its sides on the edge.
void drawMarqueeEdges(Editor& editor, int c, int r);
// The strip preview's marquee: every other cell of the edge in the marquee colour.
bool stripMarqueeDot(const Model& model, int column, int row);

}  // namespace qv
