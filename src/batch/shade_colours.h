#pragma once
#include <array>
#include <cstdint>

namespace qv::tool {

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
};

constexpr int shadeCount = 4;
using ShadePalette = std::array<Rgb8, shadeCount>;

// grey: the greys the BMP export writes; editor: the strip preview's screen colours.
enum class ColourScheme { grey, editor };
ShadePalette shadePalette(ColourScheme scheme);

}  // namespace qv::tool
