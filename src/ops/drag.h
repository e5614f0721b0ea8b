#pragma once
#include "model/model.h"

namespace qv {

enum class DragDirection { up, down, left, right };

// Cyclic rotations of the current picture; what leaves one edge comes back at the other.
// Neither redraws.

// "z": the whole picture by n (0..255) in one pass through the line buffer. Up and down
// rotate rows 1..31 by n mod 31, left and right all rows by n mod the picture width.
void rotatePicture(Model& model, DragDirection direction, int n);
// "Z": the cursor block by `steps` single steps; up and down rotate rows firstRow..31.
void rotateBlock(Model& model, DragDirection direction, int steps);

}  // namespace qv
