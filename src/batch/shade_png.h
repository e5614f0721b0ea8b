#pragma once
#include <cstdint>
#include <vector>

#include "batch/index_picture.h"
#include "batch/shade_colours.h"

namespace qv::tool {

// An indexed PNG of two bits a pixel whose palette entry s is the colour of shade s.
std::vector<uint8_t> encodeShadePng(const IndexPicture& picture, const ShadePalette& palette);

}  // namespace qv::tool
