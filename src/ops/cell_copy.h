#pragma once
#include "model/cell_rect.h"
#include "model/model.h"

namespace qv {

// Ctrl+C: the current picture's cells of `area` become the clip.
void copyCells(const Model& model, CellRect area, CellClip& clip);

// Ctrl+V's placing: the clip with its top-left cell on the current picture's cell (column,
// row), replacing what is there; cells that fall outside `within` are dropped. Returns the
// rectangle the clip covers inside `within` (what changed lies in it).
CellRect placeClip(Model& model, const CellClip& clip, int column, int row, CellRect within);

// Where the clip lands with its top-left on (column, row), cut to `within`.
CellRect clipLanding(const CellClip& clip, int column, int row, CellRect within);

}  // namespace qv
