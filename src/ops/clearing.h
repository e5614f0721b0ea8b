#pragma once
#include "ops/picture_area.h"

namespace qv {

// "d", "D", "N": rows firstRow..31 of the area take the shade.
void fillRows(Model& model, Area area, int shade);
// "n": rows firstRow..31 of every plane become empty.
void clearAllPlanes(Model& model);

}  // namespace qv
