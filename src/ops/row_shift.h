#pragma once
#include "model/cell_rect.h"
#include "model/model.h"

namespace qv {

// Ins: an empty cell at the cursor; the rest of the cursor row moves right and its last
// cell is lost. Returns the cells it changed.
CellRect insertCursorCell(Model& model);
// Del: the cursor cell goes; the rest of the cursor row moves left and its last cell
// becomes empty. Returns the cells it changed.
CellRect deleteCursorCell(Model& model);

}  // namespace qv
