#include "tool/dither.h"

#include <algorithm>
#include <array>

namespace qv::tool {
namespace {

// Brightness as 5 * (r + g + b): sixteen times the BMP import's luminance, so no precision is
// lost. The four levels are the brightness of the export's greys 0x00, 0x55, 0xAA, 0xFF.
constexpr int levelStep = 5 * 3 * 0x55;
constexpr int darkestShade = 3;
constexpr uint8_t opaqueFrom = 128;
constexpr int bayerSize = 4;
constexpr int bayer[bayerSize][bayerSize] = {
    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr int bayerLevels = bayerSize * bayerSize;

int brightness(const uint8_t* p) {
    return 5 * (p[0] + p[1] + p[2]);
}

// The nearest level's number 0..3.
int nearestLevel(int value) {
    return std::clamp((value + levelStep / 2) / levelStep, 0, darkestShade);
}

const uint8_t* pixelAt(const RgbaImage& image, int x, int y) {
    return image.rgba.data() + 4 * (static_cast<size_t>(y) * image.width + x);
}

void floydSteinberg(const RgbaImage& image, int x0, int y0, int width, int height,
                    uint8_t* shades) {
    // Errors carried to this row and the next, one spare entry on each side.
    std::array<int, maxRegionWidth + 2> here{}, next{};
    for (int y = 0; y < height; ++y) {
        next.fill(0);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixelAt(image, x0 + x, y0 + y);
            uint8_t& shade = shades[y * width + x];
            if (p[3] < opaqueFrom) {
                shade = 0;
                continue;
            }
            int value = brightness(p) + here[x + 1] / 16;
            int level = nearestLevel(value);
            shade = static_cast<uint8_t>(darkestShade - level);
            int error = value - level * levelStep;
            here[x + 2] += 7 * error;
            next[x] += 3 * error;
            next[x + 1] += 5 * error;
            next[x + 2] += error;
        }
        std::swap(here, next);
    }
}

void ordered(const RgbaImage& image, int x0, int y0, int width, int height, uint8_t* shades) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixelAt(image, x0 + x, y0 + y);
            int offset = (2 * bayer[y % bayerSize][x % bayerSize] + 1 - bayerLevels) * levelStep /
                         (2 * bayerLevels);
            shades[y * width + x] =
                p[3] < opaqueFrom
                    ? 0
                    : static_cast<uint8_t>(darkestShade - nearestLevel(brightness(p) + offset));
        }
    }
}

}  // namespace

void shadeRegion(const RgbaImage& image, int x0, int y0, int width, int height, Dither dither,
                 uint8_t* shades) {
    switch (dither) {
        case Dither::floydSteinberg:
            floydSteinberg(image, x0, y0, width, height, shades);
            return;
        case Dither::ordered:
            ordered(image, x0, y0, width, height, shades);
            return;
        case Dither::none:
            break;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixelAt(image, x0 + x, y0 + y);
            shades[y * width + x] =
                p[3] < opaqueFrom ? 0 : static_cast<uint8_t>(shadeOfColour(p[0], p[1], p[2]));
        }
}

}  // namespace qv::tool
