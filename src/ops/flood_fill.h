#pragma once
#include <functional>

#include "model/cell_rect.h"
#include "model/model.h"

namespace qv {

// The shade that a fill from cell (sx, sy) of the current picture replaces with `paint`;
// never equal to `paint`.
int fillTarget(const Model& model, int sx, int sy, int paint);

// "f"/"F": fills the area of the target shade that the walk from the cursor cell reaches
// within `region` with the paint shade; `painted` hears of each cell (its picture column and
// row) just before it is painted. Returns the box around the painted cells; nothing when
// the cursor is outside the region.
CellRect floodFill(Model& model, const CellRect& region,
                   const std::function<void(int, int)>& painted);

// The deepest the last fill's stack went, in entries.
int lastFillStackPeak();

}  // namespace qv
