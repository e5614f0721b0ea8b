#pragma once
#include <array>
#include <cstdint>

#include "ops/picture_area.h"

namespace qv {

// New shade for each old shade 0..3.
using ShadeMap = std::array<uint8_t, 4>;

// The map that four key codes give when they are "1".."4" in some order.
bool shadeMapFromKeys(const std::array<uint8_t, 4>& codes, ShadeMap& map);

// Rows firstRow..31 of the area through the map.
void applyShadeMap(Model& model, Area area, const ShadeMap& map);
// "r"/"R": shade s becomes 3 - s in rows firstRow..31 of the area.
void invertShades(Model& model, Area area);

}  // namespace qv
