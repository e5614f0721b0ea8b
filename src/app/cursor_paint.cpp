/*
 * Changes the model first, then draws the cell, passing on whether the shade changed.
 */
#include "app/cursor_paint.h"

#include "ops/painting.h"
#include "picture/views.h"

namespace qv {

void paintAtCursor(Editor& editor, int shade) {
    bool shadeChanged = paintCursorCell(editor.model, shade);
    drawPaintedCursorCell(editor, shadeChanged);
}

}  // namespace qv
