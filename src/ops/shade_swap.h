#pragma once
#include <array>
#include <cstdint>

#include "ops/picture_area.h"

namespace qv {

// New shade for each old shade 0..3.
using ShadeMap = std::array<uint8_t, 4>;

// The map that four key codes give when they are "1".."4" in some order.
bool shadeMapFromKeys(const std::array<uint8_t, 4>& codes, ShadeMap& map);

// The region's worked rows through the map; returns them.
CellRect applyShadeMap(Model& model, const CellRect& region, const ShadeMap& map);
// "r"/"R": shade s becomes 3 - s in the region's worked rows; returns them.
CellRect invertShades(Model& model, const CellRect& region);

}  // namespace qv
