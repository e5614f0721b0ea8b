#include "picture/screen_cells.h"

namespace qv {
namespace {

// Edit window cell c spans x 16c + 28 .. 16c + 41 with a two-pixel gap each side; the cell
// owns one pixel of each gap. Strip cell c is x 2c + 50 .. 2c + 51.
constexpr int cellPitch = 16, editLeft = 27, editTop = 67;
constexpr int stripDot = 2, stripLeft = 50, stripTop = 348;

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

CellAt editCellAt(int x, int y) {
    return {floorDiv(x - editLeft, cellPitch), floorDiv(y - editTop, cellPitch)};
}

bool insideEditWindow(CellAt cell) {
    return cell.column >= 0 && cell.column < windowCells && cell.row >= 0 && cell.row < windowCells;
}

bool stripCellAt(const Editor& editor, int x, int y, CellAt& cell) {
    cell = {floorDiv(x - stripLeft, stripDot), floorDiv(y - stripTop, stripDot)};
    return cell.column >= 0 && cell.column <= editor.model.state.lastColumn && cell.row >= 0 &&
           cell.row <= lastRow;
}

}  // namespace qv
