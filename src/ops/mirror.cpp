/*
 * Reverses the columns or rows of an area in place by exchanging pairs of cells from the middle
 * outwards. Both operations show their message, work on the column span of the area, then redraw
 * the views and clear the message.
 */
#include "ops/mirror.h"

#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

const char* const columnsMessage = N_("horizontal spiegeln");
const char* const rowsMessage = N_("vertikal spiegeln");

void exchange(Editor& editor, int x1, int y1, int x2, int y2) {
    uint8_t first = editor.pictureCell(x1, y1);
    editor.setPictureCell(x1, y1, editor.pictureCell(x2, y2));
    editor.setPictureCell(x2, y2, first);
}

void finish(Editor& editor) {
    redrawStrip(editor);
    redrawEditWindow(editor);
    clearMessageLine(editor);
}

}  // namespace

void mirrorColumns(Editor& editor, Area area) {
    showMessage(editor, tr(columnsMessage));
    ColumnSpan span = columnsOf(editor, area);
    // In a span 64 wide, i runs from 31 to 0, so the pairs go from 31 and 32 out to 0 and 63.
    for (int y = 0; y <= lastRow; ++y)
        for (int i = (span.last - span.first) / 2; i >= 0; --i)
            exchange(editor, span.first + i, y, span.last - i, y);
    finish(editor);
}

void mirrorRows(Editor& editor, Area area) {
    showMessage(editor, tr(rowsMessage));
    ColumnSpan span = columnsOf(editor, area);
    // With top 0, row 15 pairs with 16; with top 1, row 15 pairs with 17 and row 1 with 31.
    int top = editor.state.firstRow;
    // About the middle of rows top..31: with row 0 kept out, row 16 stays in place.
    for (int x = span.first; x <= span.last; ++x)
        for (int j = 15; j >= top; --j) exchange(editor, x, j, x, top + lastRow - j);
    finish(editor);
}

}  // namespace qv
