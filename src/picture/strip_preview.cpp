/*
 * Draws the strip preview, the whole current picture at 2 x 2 pixels a cell, and the blinking
 * outline that shows where the edit window stands. restoreStripDot decides what a position shows,
 * and the redraws of areas, rows and the whole strip go through it. blinkCursor draws over those
 * dots without saving them, so eraseWindowFrame rebuilds the outline's positions from the model.
 */
#include <algorithm>

#include "picture/colours.h"
#include "picture/edit_grid.h"
#include "picture/grid.h"
#include "picture/marquee.h"
#include "picture/views.h"

namespace qv {
namespace {

constexpr int stripGridX = 25;
constexpr int stripGridY = 154;
// The strip's pixels: position (c, r) at (2c + 50, 2r + 348); 256 columns wide.
constexpr int stripLeft = 50, stripTop = 348, stripRight = 561;

// Changes every tenth of a second: hundredths 0..9 give the bed colour, 10..19 the cursor colour.
int blinkColour(Editor& editor) {
    int h = editor.clock.hundredths();
    return (h / 10) % 2 == 1 ? colours::cursor : colours::bed;
}

}  // namespace

void drawStripDot(Editor& editor, int c, int r, int colour) {
    // gridDot doubles these, so column c lands on 2 * (c + 25) = 2c + 50 and row r on 2 * (r +
    // 154) + 40 = 2r + 348.
    gridDot(editor, c + stripGridX, r + stripGridY, colour);
}

// The marquee goes over the overlay, and the overlay over the picture. CellOverlay::none is tested
// apart from shade 0, since an overlay can also show a cell as empty.
void restoreStripDot(Editor& editor, int c, int r) {
    if (stripMarqueeDot(editor.model, c, r)) {
        drawStripDot(editor, c, r, colours::marquee);
        return;
    }
    int shade = editor.overlay.shadeAt(c, r);
    if (shade == CellOverlay::none) shade = editor.model.pictureCell(c, r);
    drawStripDot(editor, c, r, shadeColour(shade));
}

void redrawPictureCells(Editor& editor, CellRect area) {
    const EditorState& s = editor.model.state;
    // The area may reach beyond the picture; if nothing of it is left inside, the loops do not
    // run.
    int left = std::max(area.left, 0), right = std::min<int>(area.right, s.lastColumn);
    int top = std::max<int>(area.top, s.firstRow), bottom = std::min(area.bottom, lastRow);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            restoreStripDot(editor, c, r);
            int wc = c - s.windowColumn, wr = r - s.windowRow;
            if (editGrid(editor).contains(wc, wr)) drawWindowCell(editor, wc, wr);
        }
}

void redrawStrip(Editor& editor) {
    const EditorState& s = editor.model.state;
    Display& d = editor.display;
    int last = s.lastColumn;
    d.setColour(colours::background);
    // The four lines clear the ring one position outside the picture, where the window's outline
    // may have been drawn.
    gridLine(d, stripGridX - 1, stripGridY - 1, stripGridX + last + 1, stripGridY - 1);
    gridLine(d, stripGridX - 1, stripGridY + 32, stripGridX + last + 1, stripGridY + 32);
    gridLine(d, stripGridX - 1, stripGridY - 1, stripGridX - 1, stripGridY + 32);
    gridLine(d, stripGridX + last + 1, stripGridY - 1, stripGridX + last + 1, stripGridY + 32);
    for (int c = 0; c <= last; ++c) {
        // This clears row 0 in the model as well as on the screen, so a redraw changes the
        // picture.
        editor.model.setPictureCell(c, 0, 0);
        drawStripDot(editor, c, 0, colours::background);
        for (int r = s.firstRow; r <= lastRow; ++r) restoreStripDot(editor, c, r);
    }
}

void redrawCursorRow(Editor& editor) {
    const EditorState& s = editor.model.state;
    // The strip needs the picture's row, while drawWindowCell below takes the window's row.
    int row = editor.model.cursorPictureRow();
    for (int c = 0; c <= s.lastColumn; ++c) restoreStripDot(editor, c, row);
    for (int c = 0; c < editGrid(editor).columns; ++c) drawWindowCell(editor, c, s.cursorRow);
}

void blinkCursor(Editor& editor) {
    const EditorState& s = editor.model.state;
    const EditGrid& grid = editGrid(editor);
    Display& d = editor.display;
    int colour = blinkColour(editor);
    // One-pixel lines in the strip positions just outside the window's cells.
    int left = 2 * s.windowColumn + stripLeft, top = 2 * s.windowRow + stripTop;
    // The first pixels past the cells: at origin 0 with 16 columns, left is 50 and right 82, as
    // the last cell ends at 81.
    int right = left + 2 * grid.columns, bottom = top + 2 * grid.rows;
    d.setColour(colour);
    d.line(left, top - 1, right - 2, top - 1);
    d.line(left, bottom, right - 2, bottom);
    d.line(left - 1, top, left - 1, bottom - 2);
    d.line(right, top, right, bottom - 2);
    drawStripDot(editor, editor.model.cursorPictureColumn(), editor.model.cursorPictureRow(),
                 colour);
}

namespace {

// A strip position that the outline crossed: the picture's cell drawn again, or the
// background outside the picture.
void restoreOutlinePosition(Editor& editor, int c, int r) {
    // At origin 0 the outline runs along row or column -1, which has no cell to read.
    if (c < 0 || c > editor.model.state.lastColumn || r < 0 || r > lastRow)
        drawStripDot(editor, c, r, colours::background);
    else
        restoreStripDot(editor, c, r);
}

}  // namespace

// Call it before the origin, zoom or picture changes: it finds the outline from the state, and a
// later call would restore the wrong positions.
void eraseWindowFrame(Editor& editor) {
    const EditorState& s = editor.model.state;
    const EditGrid& grid = editGrid(editor);
    int wc = s.windowColumn, wr = s.windowRow;
    for (int c = wc; c < wc + grid.columns; ++c) {
        restoreOutlinePosition(editor, c, wr - 1);
        restoreOutlinePosition(editor, c, wr + grid.rows);
    }
    for (int r = wr; r < wr + grid.rows; ++r) {
        restoreOutlinePosition(editor, wc - 1, r);
        restoreOutlinePosition(editor, wc + grid.columns, r);
    }
    // The loops may have drawn row 0's cells; where it is not a working row, it is blanked again
    // across all 256 columns.
    if (s.firstRow > 0) {
        editor.display.setColour(colours::background);
        editor.display.bar(stripLeft, stripTop, stripRight, stripTop + 1);
    }
}

}  // namespace qv
