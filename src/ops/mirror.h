#pragma once
#include "ops/picture_area.h"

namespace qv {

// Each returns the cells it changed.
CellRect mirrorColumns(Model& model, const CellRect& region);
// About the middle of the region's rows from the first worked row.
CellRect mirrorRows(Model& model, const CellRect& region);

}  // namespace qv
