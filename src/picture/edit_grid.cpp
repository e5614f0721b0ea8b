#include "picture/edit_grid.h"

#include <algorithm>

#include "picture/editor.h"

namespace qv {
namespace {

// Every level starts at pixel (28, 68) inside the bed (26,66)-(283,323) of the edit panel,
// but the whole frame, which is half as high as wide and sits in the panel's middle.
constexpr EditGrid grids[zoomLevels] = {
    {.columns = 16,
     .rows = 16,
     .pitch = 16,
     .size = 14,
     .left = 28,
     .top = 68,
     .crossingDots = true},
    {.columns = 32, .rows = 32, .pitch = 8, .size = 6, .left = 28, .top = 68},
    {.columns = 64, .rows = 32, .pitch = 4, .size = 3, .left = 28, .top = 132},
};
constexpr int originStep = 8;

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

Zoom nextZoom(Zoom zoom) {
    return static_cast<Zoom>((static_cast<int>(zoom) + 1) % zoomLevels);
}

void EditGrid::cellAt(int x, int y, int& c, int& r) const {
    int before = gap() / 2;
    c = floorDiv(x - (left - before), pitch);
    r = floorDiv(y - (top - before), pitch);
}

const EditGrid& editGrid(Zoom zoom) {
    return grids[static_cast<int>(zoom)];
}

const EditGrid& editGrid(const Editor& editor) {
    return editGrid(editor.zoom);
}

int lastWindowColumn(const EditGrid& grid, int lastColumn) {
    return std::max(0, (lastColumn + 1 - grid.columns) / originStep * originStep);
}

int lastWindowRow(const EditGrid& grid) {
    return std::max(0, (lastRow + 1 - grid.rows) / originStep * originStep);
}

int lastWindowColumn(const Editor& editor) {
    return lastWindowColumn(editGrid(editor), editor.model.state.lastColumn);
}

int lastWindowRow(const Editor& editor) {
    return lastWindowRow(editGrid(editor));
}

}  // namespace qv
