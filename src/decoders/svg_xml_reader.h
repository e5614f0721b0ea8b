#pragma once
#include <cstdint>
#include <vector>

#include "batch/svg_elements.h"

namespace qv::tool {

// An SVG's elements through libxml2's reader, the parser librsvg draws from (an `SvgReader`).
SvgElements readSvgElements(const std::vector<uint8_t>& text, long long maxElements);

}  // namespace qv::tool
