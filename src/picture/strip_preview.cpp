#include <algorithm>

#include "picture/colours.h"
#include "picture/grid.h"
#include "picture/marquee.h"
#include "picture/views.h"

namespace qv {
namespace {

constexpr int stripGridX = 25;
constexpr int stripGridY = 154;

int blinkColour(Editor& editor) {
    int h = editor.clock.hundredths();
    return (h / 10) % 2 == 1 ? colours::cursor : colours::bed;
}

}  // namespace

void drawStripDot(Editor& editor, int c, int r, int colour) {
    gridDot(editor, c + stripGridX, r + stripGridY, colour);
}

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
    int left = std::max(area.left, 0), right = std::min<int>(area.right, s.lastColumn);
    int top = std::max<int>(area.top, s.firstRow), bottom = std::min(area.bottom, lastRow);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            restoreStripDot(editor, c, r);
            int wc = c - s.windowColumn, wr = r - s.windowRow;
            if (wc >= 0 && wc < windowCells && wr >= 0 && wr < windowCells)
                drawWindowCell(editor, wc, wr);
        }
}

void redrawStrip(Editor& editor) {
    const EditorState& s = editor.model.state;
    Display& d = editor.display;
    int last = s.lastColumn;
    d.setColour(colours::background);
    gridLine(d, stripGridX - 1, stripGridY - 1, stripGridX + last + 1, stripGridY - 1);
    gridLine(d, stripGridX - 1, stripGridY + 32, stripGridX + last + 1, stripGridY + 32);
    gridLine(d, stripGridX - 1, stripGridY - 1, stripGridX - 1, stripGridY + 32);
    gridLine(d, stripGridX + last + 1, stripGridY - 1, stripGridX + last + 1, stripGridY + 32);
    for (int c = 0; c <= last; ++c) {
        editor.model.setPictureCell(c, 0, 0);
        drawStripDot(editor, c, 0, colours::background);
        for (int r = s.firstRow; r <= lastRow; ++r) restoreStripDot(editor, c, r);
    }
}

void redrawCursorRow(Editor& editor) {
    const EditorState& s = editor.model.state;
    int row = editor.model.cursorPictureRow();
    for (int c = 0; c <= s.lastColumn; ++c) restoreStripDot(editor, c, row);
    for (int c = 0; c < windowCells; ++c) drawWindowCell(editor, c, s.cursorRow);
}

void blinkCursor(Editor& editor) {
    const EditorState& s = editor.model.state;
    Display& d = editor.display;
    int colour = blinkColour(editor);
    int x = 2 * s.windowColumn, y = 2 * s.windowRow;
    d.setColour(colour);
    d.line(x + 50, y + 347, x + 80, y + 347);
    d.line(x + 50, y + 380, x + 80, y + 380);
    d.line(x + 49, y + 348, x + 49, y + 378);
    d.line(x + 82, y + 348, x + 82, y + 378);
    drawStripDot(editor, editor.model.cursorPictureColumn(), editor.model.cursorPictureRow(),
                 colour);
}

void eraseWindowFrame(Editor& editor) {
    const EditorState& s = editor.model.state;
    int wc = s.windowColumn, wr = s.windowRow, last = s.lastColumn;
    for (int c = wc; c < wc + windowCells; ++c) {
        if (wr == 0) {
            drawStripDot(editor, c, -1, colours::background);
            restoreStripDot(editor, c, 16);
        } else if (wr > 15) {
            drawStripDot(editor, c, 32, colours::background);
            restoreStripDot(editor, c, 15);
        } else {
            restoreStripDot(editor, c, 7);
            restoreStripDot(editor, c, 24);
        }
    }
    for (int r = wr; r < wr + windowCells; ++r) {
        if (wc == 0) {
            drawStripDot(editor, -1, r, colours::background);
            restoreStripDot(editor, 16, r);
        } else if (wc > last - 16) {
            drawStripDot(editor, last + 1, r, colours::background);
            restoreStripDot(editor, wc - 1, r);
        } else {
            restoreStripDot(editor, wc + 16, r);
            restoreStripDot(editor, wc - 1, r);
        }
    }
    if (s.firstRow > 0) {
        editor.display.setColour(colours::background);
        editor.display.bar(50, 348, 561, 349);
    }
}

}  // namespace qv
