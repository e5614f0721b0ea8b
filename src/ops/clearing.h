#pragma once
#include "ops/picture_area.h"

namespace qv {

// The region's worked rows take `shade`; returns them.
CellRect fillRegion(Model& model, const CellRect& region, int shade);
// Every plane's worked rows become empty; returns them (in every plane).
CellRect clearAllPlanes(Model& model);

}  // namespace qv
