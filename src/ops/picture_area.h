#pragma once
#include "model/cell_rect.h"
#include "model/model.h"

namespace qv {

// What a picture operation works on: the lower-case key the whole current picture, the
// upper-case key the 32-column block that holds the cursor.
enum class Area { picture, cursorBlock };

// All rows of the area's columns; each operation keeps out of row 0 where it always has.
inline CellRect regionOf(const Model& model, Area area) {
    if (area == Area::picture) return {0, 0, model.state.lastColumn, lastRow};
    int start = model.cursorBlockStart();
    return {start, 0, start + blockColumns - 1, lastRow};
}

// What an upper-case key works on: the kept selection, or without one the area it has always
// worked on (the cursor block; the whole picture for "W" and "F").
inline CellRect upperCaseRegion(const Model& model, Area withoutSelection) {
    CellRect kept = model.keptSelection();
    return kept.empty() ? regionOf(model, withoutSelection) : kept;
}

// The region's rows from the first row the user works in.
inline CellRect workedRows(const Model& model, CellRect region) {
    if (region.top < model.state.firstRow) region.top = model.state.firstRow;
    return region;
}

}  // namespace qv
