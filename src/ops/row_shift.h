#pragma once
#include "picture/editor.h"

namespace qv {

// Ins: an empty cell at the cursor; the rest of the cursor row moves right and its last
// cell is lost.
void insertCursorCell(Editor& editor);
// Del: the cursor cell goes; the rest of the cursor row moves left and its last cell
// becomes empty.
void deleteCursorCell(Editor& editor);

}  // namespace qv
