/*
 * Inserts or deletes one cell in the cursor row by shifting the cells from the cursor to the
 * picture's last column.
 */
#include "ops/row_shift.h"

#include "picture/views.h"

namespace qv {

void insertCursorCell(Editor& editor) {
    int c = editor.cursorPictureColumn(), r = editor.cursorPictureRow();
    // Goes from right to left so that no cell is overwritten before it is copied.
    for (int i = editor.state.lastColumn - 1; i >= c; --i)
        editor.setPictureCell(i + 1, r, editor.pictureCell(i, r));
    editor.setPictureCell(c, r, 0);
    redrawCursorRow(editor);
}

void deleteCursorCell(Editor& editor) {
    int c = editor.cursorPictureColumn(), r = editor.cursorPictureRow();
    int last = editor.state.lastColumn;
    for (int i = c; i < last; ++i) editor.setPictureCell(i, r, editor.pictureCell(i + 1, r));
    editor.setPictureCell(last, r, 0);
    redrawCursorRow(editor);
}

}  // namespace qv
