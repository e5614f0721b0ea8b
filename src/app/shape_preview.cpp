/*
 * Shows a shape as an overlay on the picture and takes it away again, redrawing the rectangle that
 * the change can touch.
 */
#include "app/shape_preview.h"

#include "picture/views.h"

namespace qv {
namespace {

CellRect spanOf(CellRect a, const CellRect& b) {
    if (!b.empty()) {
        a.include(b.left, b.top);
        a.include(b.right, b.bottom);
    }
    return a;
}

}  // namespace

void showShapePreview(Editor& editor, Shape shape, ShapeCorners corners, int shade) {
    // Read before the clear: cells of the last preview outside the new shape need redrawing too,
    // or they stay on screen.
    CellRect before = editor.overlay.bounds();
    editor.overlay.clear();
    forEachShapeCell(shape, corners, workingArea(editor.model),
                     [&](int c, int r) { editor.overlay.set(c, r, shade); });
    redrawPictureCells(editor, spanOf(before, editor.overlay.bounds()));
}

void endPreview(Editor& editor) {
    CellRect shown = editor.overlay.bounds();
    editor.overlay.clear();
    redrawPictureCells(editor, shown);
}

}  // namespace qv
