#include "picture/colours.h"
#include "picture/edit_grid.h"
#include "picture/grid.h"
#include "picture/marquee.h"
#include "picture/views.h"

namespace qv {
namespace {

constexpr int swatchColumn = 24;
constexpr int swatchRow = 5;
// The edit panel's interior, which the bed of every zoom level lies in.
constexpr PixelRect panelInterior{24, 64, 287, 327};
// The 16 x 16 window's gap crossings: a 2 x 2 dot at (16i + 10, 16j + 50), i, j = 2..16.
constexpr int firstCrossing = 2, lastCrossing = 16, crossingPitch = 16;
constexpr int crossingLeft = 10, crossingTop = 50;

void bar(Display& d, const PixelRect& r) {
    d.bar(r.left, r.top, r.right, r.bottom);
}

// A frame in the gaps around window cell (c, r); without its corners where the bed's
// crossing dots stand there.
void drawCursorFrame(Editor& editor, int c, int r, int colour) {
    const EditGrid& grid = editGrid(editor);
    PixelRect cell = grid.cell(c, r);
    int g = grid.gap(), corner = grid.crossingDots ? 0 : g;
    Display& d = editor.display;
    d.setColour(colour);
    d.bar(cell.left - corner, cell.top - g, cell.right + corner, cell.top - 1);
    d.bar(cell.left - corner, cell.bottom + 1, cell.right + corner, cell.bottom + g);
    d.bar(cell.left - g, cell.top, cell.left - 1, cell.bottom);
    d.bar(cell.right + 1, cell.top, cell.right + g, cell.bottom);
}

// The cell tile's top-left corner, as much of it as a cell of this size shows.
void putCellTile(Display& d, const PixelRect& cell, const Bitmap& tile) {
    int size = cell.right - cell.left + 1;
    if (size == tile.width && size == tile.height) {
        d.putBitmap(cell.left, cell.top, tile);
        return;
    }
    for (int y = 0; y < size && y < tile.height; ++y)
        for (int x = 0; x < size && x < tile.width; ++x)
            d.putPixel(cell.left + x, cell.top + y, tile.pixels[y * tile.width + x]);
}

void drawCell(Editor& editor, const PixelRect& cell, int shade) {
    if (shade > 0) {
        editor.display.setColour(shadeColour(shade));
        bar(editor.display, cell);
    } else {
        putCellTile(editor.display, cell, editor.cellTile);
    }
}

// The onion skin's mark in an empty cell: a square inside the cell tile, in the previous
// frame's colour, the next frame's, or split between them; the smallest cells are all mark.
void drawOnionMark(Display& d, const PixelRect& cell, bool previous, bool next) {
    int inset = (cell.right - cell.left + 1) / 4;
    PixelRect mark{cell.left + inset, cell.top + inset, cell.right - inset, cell.bottom - inset};
    if (previous && next) {
        int middle = mark.left + (mark.right - mark.left + 1) / 2;
        d.setColour(colours::onionPrevious);
        d.bar(mark.left, mark.top, middle - 1, mark.bottom);
        d.setColour(colours::onionNext);
        d.bar(middle, mark.top, mark.right, mark.bottom);
    } else if (previous || next) {
        d.setColour(previous ? colours::onionPrevious : colours::onionNext);
        bar(d, mark);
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
        drawOnionMark(editor.display, editGrid(editor).cell(c, r), previous, next);
    }
    drawMarqueeEdges(editor, c, r);
}

void drawEditCell(Editor& editor, int c, int r, int shade) {
    drawCell(editor, editGrid(editor).cell(c, r), shade);
}

void redrawEditWindow(Editor& editor) {
    const EditGrid& grid = editGrid(editor);
    for (int c = 0; c < grid.columns; ++c)
        for (int r = 0; r < grid.rows; ++r) drawWindowCell(editor, c, r);
}

void drawEditWindowBed(Editor& editor) {
    Display& d = editor.display;
    const EditGrid& grid = editGrid(editor);
    d.setColour(colours::background);
    bar(d, panelInterior);
    d.setColour(colours::bed);
    bar(d, grid.bed());
    if (!grid.crossingDots) return;
    d.setColour(colours::cursor);
    for (int j = firstCrossing; j <= lastCrossing; ++j)
        for (int i = firstCrossing; i <= lastCrossing; ++i) {
            int x = crossingPitch * i + crossingLeft, y = crossingPitch * j + crossingTop;
            d.bar(x, y, x + 1, y + 1);
        }
}

void setCursor(Editor& editor, int c, int r) {
    EditorState& s = editor.model.state;
    drawCursorFrame(editor, s.cursorColumn, s.cursorRow, colours::bed);
    s.cursorColumn = static_cast<int16_t>(c);
    s.cursorRow = static_cast<int16_t>(r);
    drawCursorFrame(editor, c, r, colours::cursor);
    drawCursorPosition(editor);
}

void drawPaintedCursorCell(Editor& editor, bool shadeChanged) {
    const EditorState& s = editor.model.state;
    if (shadeChanged) drawSwatch(editor);
    drawWindowCell(editor, s.cursorColumn, s.cursorRow);
    restoreStripDot(editor, editor.model.cursorPictureColumn(), editor.model.cursorPictureRow());
}

void drawSwatch(Editor& editor) {
    // Where the 16 x 16 window's cell (24, 5) would be, at every zoom level.
    drawCell(editor, editGrid(Zoom::cells16).cell(swatchColumn, swatchRow),
             editor.model.state.paintShade);
}

void choosePaintShade(Editor& editor, int shade) {
    editor.model.state.paintShade = static_cast<int16_t>(shade);
    drawSwatch(editor);
}

}  // namespace qv
