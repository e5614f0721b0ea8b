#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tool/index_image.h"
#include "tool/shade_colours.h"

namespace qv::tool {

// Eight bits of red, green, blue and alpha a pixel, rows top first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// An indexed PNG of two bits a pixel whose palette entry s is the colour of shade s.
std::vector<uint8_t> encodeShadePng(const IndexImage& image, const ShadePalette& palette);

// Any PNG: greyscale, palette or RGB, 1 to 16 bits, with or without alpha or a transparent
// colour. A fault is an input error naming the file, the byte where it was found and the reason.
RgbaImage decodePng(const std::string& name, const std::vector<uint8_t>& bytes);
bool looksLikePng(const std::vector<uint8_t>& bytes);

}  // namespace qv::tool
