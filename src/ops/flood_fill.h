#pragma once
#include "picture/editor.h"

namespace qv {

// The shade that a fill from cell (sx, sy) of the current picture replaces with `paint`;
// never equal to `paint`.
int fillTarget(const Editor& editor, int sx, int sy, int paint);

// "f"/"F": fills the area of the target shade that the walk from the cursor cell reaches
// with the paint shade, showing each cell in the strip preview as it is painted and the
// edit window once at the end.
void floodFill(Editor& editor);

// The deepest the last fill's stack went, in entries.
int lastFillStackPeak();

}  // namespace qv
