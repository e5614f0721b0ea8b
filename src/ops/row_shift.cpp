/*
 * Shifts the part of the cursor's row from the cursor to the last column by one cell, in place.
 */
#include "ops/row_shift.h"

namespace qv {

CellRect insertCursorCell(Model& model) {
    int c = model.cursorPictureColumn(), r = model.cursorPictureRow();
    // Starts at the right end, so no cell is overwritten before it has moved on.
    for (int i = model.state.lastColumn - 1; i >= c; --i)
        model.setPictureCell(i + 1, r, model.pictureCell(i, r));
    model.setPictureCell(c, r, 0);
    return {c, r, model.state.lastColumn, r};
}

CellRect deleteCursorCell(Model& model) {
    int c = model.cursorPictureColumn(), r = model.cursorPictureRow();
    int last = model.state.lastColumn;
    for (int i = c; i < last; ++i) model.setPictureCell(i, r, model.pictureCell(i + 1, r));
    model.setPictureCell(last, r, 0);
    return {c, r, last, r};
}

}  // namespace qv
