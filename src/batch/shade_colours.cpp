/*
 * Builds the palette whose entry s is the colour of shade s, from fixed greys or from the screen
 * palette's six-bit colours widened to eight bits.
 */
#include "batch/shade_colours.h"

#include "platform/screen_palette.h"

namespace qv::tool {
namespace {

// Shade s is shown in colour 3 - s.
constexpr int shadeColourBase = 3;
constexpr int sixBitMax = 63;
constexpr int eightBitMax = 255;
constexpr uint8_t exportGreys[shadeCount] = {0xFF, 0xAA, 0x55, 0x00};

uint8_t toEightBits(uint8_t v) {
    // Adding half the divisor rounds to the nearest: 32 gives (8160 + 31) / 63 = 130, where plain
    // division gives 129.
    return static_cast<uint8_t>((v * eightBitMax + sixBitMax / 2) / sixBitMax);
}

}  // namespace

ShadePalette shadePalette(ColourScheme scheme) {
    ShadePalette palette{};
    for (int s = 0; s < shadeCount; ++s) {
        if (scheme == ColourScheme::grey) {
            palette[s] = {exportGreys[s], exportGreys[s], exportGreys[s]};
        } else {
            Rgb6 c = paletteTable[shadeColourBase - s];
            palette[s] = {toEightBits(c.r), toEightBits(c.g), toEightBits(c.b)};
        }
    }
    return palette;
}

}  // namespace qv::tool
