#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "batch/rgba_picture.h"

namespace qv::tool {

// Any PNG: greyscale, palette or RGB, 1 to 16 bits, with or without alpha or a transparent
// colour. A fault is an input error naming the file, the byte where it was found and the reason.
RgbaPicture decodePng(const std::string& name, const std::vector<uint8_t>& bytes);
bool looksLikePng(const std::vector<uint8_t>& bytes);

}  // namespace qv::tool
