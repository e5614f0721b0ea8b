#pragma once
#include "model/model.h"

namespace qv {

// "0".."3", draw mode's steps and the mouse: the cursor cell takes the shade, which becomes
// the paint shade; true when the paint shade was another before.
bool paintCursorCell(Model& model, int shade);

}  // namespace qv
