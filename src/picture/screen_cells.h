#pragma once
#include "picture/editor.h"

namespace qv {

// Which cell a screen pixel shows, for the mouse.
struct CellAt {
    int column = 0;
    int row = 0;
    bool operator==(const CellAt&) const = default;
};

// The edit window cell under a pixel at the current zoom level, a cell's frame gaps included;
// the grid goes on outside the window, so that a drag can be followed beyond its edge.
CellAt editCellAt(const Editor& editor, int x, int y);
bool insideEditWindow(const Editor& editor, CellAt cell);
// The current picture's cell (column, row) that the strip preview shows at a pixel; false
// where the strip shows none.
bool stripCellAt(const Editor& editor, int x, int y, CellAt& cell);

}  // namespace qv
