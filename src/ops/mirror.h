#pragma once
#include "ops/picture_area.h"

namespace qv {

// "h"/"H": the columns of the area in reverse order, in all 32 rows.
void mirrorColumns(Model& model, Area area);
// "v"/"V": rows firstRow..31 of the area in reverse order.
void mirrorRows(Model& model, Area area);

}  // namespace qv
