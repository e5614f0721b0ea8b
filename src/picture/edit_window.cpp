#include "picture/colours.h"
#include "picture/grid.h"
#include "picture/marquee.h"
#include "picture/views.h"

namespace qv {
namespace {

constexpr int cellPitch = 16;
constexpr int cellSize = 14;
constexpr int cellLeft = 28;
constexpr int cellTop = 68;
constexpr int swatchColumn = 24;
constexpr int swatchRow = 5;

void drawCursorFrame(Display& d, int c, int r, int colour) {
    int x = cellPitch * c, y = cellPitch * r;
    d.setColour(colour);
    d.bar(x + 28, y + 66, x + 41, y + 67);
    d.bar(x + 28, y + 82, x + 41, y + 83);
    d.bar(x + 26, y + 68, x + 27, y + 81);
    d.bar(x + 42, y + 68, x + 43, y + 81);
}

// The onion skin's mark in an empty cell: a square inside the cell tile, in the previous
// frame's colour, the next frame's, or split between them.
constexpr int markInset = 3;
constexpr int markSize = cellSize - 2 * markInset;

void drawOnionMark(Display& d, int x, int y, bool previous, bool next) {
    int left = x + markInset, top = y + markInset;
    int right = left + markSize - 1, bottom = top + markSize - 1;
    if (previous && next) {
        int middle = left + markSize / 2;
        d.setColour(colours::onionPrevious);
        d.bar(left, top, middle - 1, bottom);
        d.setColour(colours::onionNext);
        d.bar(middle, top, right, bottom);
    } else if (previous || next) {
        d.setColour(previous ? colours::onionPrevious : colours::onionNext);
        d.bar(left, top, right, bottom);
    }
}

// The neighbour frame's cell at window cell (c, r); the first frame has no previous, the
// last no next.
bool neighbourInked(const Editor& editor, int frame, int c, int r) {
    if (frame < 0 || frame >= filmFrames) return false;
    const EditorState& s = editor.model.state;
    int x = (frame % 4) * frameColumns + s.windowColumn + c;
    return editor.model.store.cell(x, s.windowRow + r, frame / 4) != 0;
}

}  // namespace

void drawWindowCell(Editor& editor, int c, int r) {
    const EditorState& s = editor.model.state;
    int column = s.windowColumn + c, row = s.windowRow + r;
    int shade = editor.overlay.shadeAt(column, row);
    bool overlaid = shade != CellOverlay::none;
    if (!overlaid) shade = editor.model.pictureCell(column, row);
    drawEditCell(editor, c, r, shade);
    if (shade == 0 && !overlaid && editor.onionSkinShown()) {
        bool previous = neighbourInked(editor, s.frame - 1, c, r);
        bool next = editor.onionSkin == Editor::OnionSkin::previousAndNext &&
                    neighbourInked(editor, s.frame + 1, c, r);
        EditCellBox box = editCellBox(editor, c, r);
        drawOnionMark(editor.display, box.left, box.top, previous, next);
    }
    drawMarqueeEdges(editor, c, r);
}

EditCellBox editCellBox(const Editor& editor, int c, int r) {
    (void)editor;
    int x = cellPitch * c + cellLeft, y = cellPitch * r + cellTop;
    return {x, y, x + cellSize - 1, y + cellSize - 1};
}

void drawEditCell(Editor& editor, int c, int r, int shade) {
    EditCellBox box = editCellBox(editor, c, r);
    if (shade > 0) {
        editor.display.setColour(shadeColour(shade));
        editor.display.bar(box.left, box.top, box.right, box.bottom);
    } else {
        editor.display.putBitmap(box.left, box.top, editor.cellTile);
    }
}

void redrawEditWindow(Editor& editor) {
    for (int c = 0; c < windowCells; ++c)
        for (int r = 0; r < windowCells; ++r) drawWindowCell(editor, c, r);
}

void setCursor(Editor& editor, int c, int r) {
    EditorState& s = editor.model.state;
    drawCursorFrame(editor.display, s.cursorColumn, s.cursorRow, colours::bed);
    s.cursorColumn = static_cast<int16_t>(c);
    s.cursorRow = static_cast<int16_t>(r);
    drawCursorFrame(editor.display, c, r, colours::cursor);
}

void drawPaintedCursorCell(Editor& editor, bool shadeChanged) {
    const EditorState& s = editor.model.state;
    if (shadeChanged) drawSwatch(editor);
    drawWindowCell(editor, s.cursorColumn, s.cursorRow);
    restoreStripDot(editor, editor.model.cursorPictureColumn(), editor.model.cursorPictureRow());
}

}  // namespace qv

namespace qv {

void drawSwatch(Editor& editor) {
    drawEditCell(editor, swatchColumn, swatchRow, editor.model.state.paintShade);
}

void choosePaintShade(Editor& editor, int shade) {
    editor.model.state.paintShade = static_cast<int16_t>(shade);
    drawSwatch(editor);
}

}  // namespace qv
