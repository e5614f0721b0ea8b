#include "picture/colours.h"
#include "picture/grid.h"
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

}  // namespace

void drawEditCell(Editor& editor, int c, int r, int shade) {
    int x = cellPitch * c + cellLeft, y = cellPitch * r + cellTop;
    if (shade > 0) {
        editor.display.setColour(shadeColour(shade));
        editor.display.bar(x, y, x + cellSize - 1, y + cellSize - 1);
    } else {
        editor.display.putImage(x, y, editor.cellTile);
    }
}

void redrawEditWindow(Editor& editor) {
    const EditorState& s = editor.state;
    for (int c = 0; c < windowCells; ++c)
        for (int r = 0; r < windowCells; ++r)
            drawEditCell(editor, c, r, editor.pictureCell(s.windowColumn + c, s.windowRow + r));
}

void setCursor(Editor& editor, int c, int r) {
    EditorState& s = editor.state;
    drawCursorFrame(editor.display, s.cursorColumn, s.cursorRow, colours::bed);
    s.cursorColumn = static_cast<int16_t>(c);
    s.cursorRow = static_cast<int16_t>(r);
    drawCursorFrame(editor.display, c, r, colours::cursor);
}

void paintCursorCell(Editor& editor, int shade) {
    EditorState& s = editor.state;
    if (shade != s.paintShade) drawEditCell(editor, swatchColumn, swatchRow, shade);
    s.paintShade = static_cast<int16_t>(shade);
    editor.setPictureCell(editor.cursorPictureColumn(), editor.cursorPictureRow(), shade);
    drawEditCell(editor, s.cursorColumn, s.cursorRow, shade);
    drawStripDot(editor, editor.cursorPictureColumn(), editor.cursorPictureRow(),
                 shadeColour(shade));
}

}  // namespace qv

namespace qv {

void drawSwatch(Editor& editor) {
    drawEditCell(editor, swatchColumn, swatchRow, editor.state.paintShade);
}

void choosePaintShade(Editor& editor, int shade) {
    editor.state.paintShade = static_cast<int16_t>(shade);
    drawSwatch(editor);
}

}  // namespace qv
