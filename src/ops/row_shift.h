#pragma once
#include "model/model.h"

namespace qv {

// Ins: an empty cell at the cursor; the rest of the cursor row moves right and its last
// cell is lost.
void insertCursorCell(Model& model);
// Del: the cursor cell goes; the rest of the cursor row moves left and its last cell
// becomes empty.
void deleteCursorCell(Model& model);

}  // namespace qv
