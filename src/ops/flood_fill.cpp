#include "ops/flood_fill.h"

#include "picture/colours.h"
#include "picture/views.h"

namespace qv {
namespace {

constexpr int topShade = 3;
// The walk never climbs from row 1 into row 0.
constexpr int lowestRowToClimbFrom = 2;

struct Cell {
    int x;
    int y;
};

// The first neighbour of (x, y) of shade `target`, in the order right, below, left, above.
bool nextCell(const Editor& editor, Cell at, int target, Cell& next) {
    int last = editor.state.lastColumn;
    const Cell candidates[] = {
        {at.x + 1, at.y}, {at.x, at.y + 1}, {at.x - 1, at.y}, {at.x, at.y - 1}};
    const bool inside[] = {at.x < last, at.y<lastRow, at.x> 0, at.y >= lowestRowToClimbFrom};
    for (int i = 0; i < 4; ++i) {
        if (!inside[i]) continue;
        if (editor.pictureCell(candidates[i].x, candidates[i].y) != target) continue;
        next = candidates[i];
        return true;
    }
    return false;
}

void setEntry(Editor& editor, int16_t k, Cell cell) {
    editor.fillColumns[static_cast<size_t>(k)] = static_cast<uint8_t>(cell.x);
    editor.fillRows[static_cast<size_t>(k)] = static_cast<uint8_t>(cell.y);
}

Cell entry(const Editor& editor, int16_t k) {
    return {editor.fillColumns[static_cast<size_t>(k)], editor.fillRows[static_cast<size_t>(k)]};
}

}  // namespace

int fillTarget(const Editor& editor, int sx, int sy, int paint) {
    int shade = editor.pictureCell(sx, sy);
    if (paint != 0) return shade != paint ? shade : 0;
    if (shade != 0) return shade;
    if (sx < editor.state.lastColumn) {
        int right = editor.pictureCell(sx + 1, sy);
        if (right != 0) return right;
    }
    return topShade;
}

void floodFill(Editor& editor) {
    eraseWindowFrame(editor);
    int paint = editor.state.paintShade;
    Cell start{editor.cursorPictureColumn(), editor.cursorPictureRow()};
    int target = fillTarget(editor, start.x, start.y, paint);

    // Every entry after entry 0 is a freshly painted cell, and the entries form a path that
    // never climbs into row 0, so the path never needs more than the 8192 entries.
    int16_t top = 0;
    setEntry(editor, top, start);
    editor.fillStackPeak = 1;
    do {
        Cell next{};
        if (nextCell(editor, entry(editor, top), target, next)) {
            drawStripDot(editor, next.x, next.y, shadeColour(paint));
            editor.setPictureCell(next.x, next.y, paint);
            top = static_cast<int16_t>(top + 1);
            setEntry(editor, top, next);
            if (top + 1 > editor.fillStackPeak) editor.fillStackPeak = top + 1;
        } else {
            top = static_cast<int16_t>(top - 1);
        }
    } while (top >= 1);
    redrawEditWindow(editor);
}

}  // namespace qv
