#pragma once
#include "ops/picture_area.h"

namespace qv {

enum class DragDirection { up, down, left, right };

// Cyclic rotations of the current picture; what leaves one edge comes back at the other.
// Each returns the cells it changed.

// "z": the whole picture by n (0..255) in one pass through the line buffer. Up and down
// rotate rows 1..31 by n mod 31, left and right all rows by n mod the picture width.
CellRect rotatePicture(Model& model, DragDirection direction, int n);
// "Z": the region (the cursor block) by `steps` single steps; up and down rotate its
// worked rows, left and right all its rows.
CellRect rotateBlock(Model& model, const CellRect& region, DragDirection direction, int steps);

}  // namespace qv
