#pragma once
#include <cstdint>
#include <vector>

namespace qv::tool {

// Eight bits of red, green, blue and alpha a pixel, rows top first.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace qv::tool
