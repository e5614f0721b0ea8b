#include "app/shape_preview.h"

#include "picture/views.h"

namespace qv {
namespace {

CellRect spanOf(CellRect a, CellRect b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return CellRect::spanning(std::min(a.left, b.left), std::min(a.top, b.top),
                              std::max(a.right, b.right), std::max(a.bottom, b.bottom));
}

}  // namespace

void showShapePreview(Editor& editor, Shape shape, ShapeCorners corners, int shade) {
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
