/*
 * Maps screen pixels to cells, through the current zoom level's grid for the edit window and by
 * fixed arithmetic for the strip.
 */
#include "picture/screen_cells.h"

#include "picture/edit_grid.h"

namespace qv {
namespace {

// Strip cell c is x 2c + 50 .. 2c + 51.
constexpr int stripDot = 2, stripLeft = 50, stripTop = 348;

// Rounds down below zero too, for a positive b: pixel 49 gives floorDiv(-1, 2) = -1, where plain
// division would give column 0.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

CellAt editCellAt(const Editor& editor, int x, int y) {
    CellAt cell;
    editGrid(editor).cellAt(x, y, cell.column, cell.row);
    return cell;
}

bool insideEditWindow(const Editor& editor, CellAt cell) {
    return editGrid(editor).contains(cell.column, cell.row);
}

bool stripCellAt(const Editor& editor, int x, int y, CellAt& cell) {
    // `cell` is filled in even when the result is false.
    cell = {floorDiv(x - stripLeft, stripDot), floorDiv(y - stripTop, stripDot)};
    return cell.column >= 0 && cell.column <= editor.model.state.lastColumn && cell.row >= 0 &&
           cell.row <= lastRow;
}

}  // namespace qv
