/*
 * Turns a region of an RGBA picture into shades 0 to 3 by error diffusion, an ordered pattern or
 * plain bands. shadeRegion first makes a Tones from the rule, which fixes the tone scale and the
 * number of levels, and then picks one of the three loops. All of them measure a pixel with tone,
 * choose a level and write 3 - level, and all give transparent pixels shade 0. No state is kept
 * between calls, so regions are shaded independently and no error crosses from one to the next.
 */
#include "tool/dither.h"

#include <algorithm>
#include <array>

#include "tool/brightness.h"
#include "tool/shade_colours.h"

namespace qv::tool {
namespace {

constexpr int darkestShade = 3;
constexpr uint8_t opaqueFrom = 128;
constexpr int bayerSize = 4;
// Holds each of 0 to 15 once, so that the thresholds are spread evenly over a 4 x 4 cell.
constexpr int bayer[bayerSize][bayerSize] = {
    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr int bayerLevels = bayerSize * bayerSize;
// Four levels, the export's greys; three (shades 3..1) beside transparent parts.
constexpr int allLevels = 4, opaqueLevels = 3;
constexpr int bandWidth = 64 * 16;  // a quarter of the luminance scale

// The rule's tones, levels and bands: shade = 3 - level, level 0 being black.
struct Tones {
    int max;
    int levels;
    Brightness brightness;
    bool invert;

    int tone(const uint8_t* p) const {
        int t = brightness == Brightness::editor ? editorTone(p[0], p[1], p[2])
                                                 : luminanceTone(p[0], p[1], p[2]);
        return invert ? max - t : t;
    }
    int levelTone(int level) const { return level * max / (levels - 1); }
    int step() const { return max / (levels - 1); }
    // The nearest level's number.
    int nearest(int value) const {
        // Rounds to the closest of the evenly spaced levels: with four of them, level 0 gives way
        // to level 1 at about max / 6. The clamp is needed because a diffused error or a pattern
        // offset can push the value below 0 or above max.
        int steps = levels - 1;
        return std::clamp((value * steps + max / 2) / max, 0, steps);
    }
    // Without dithering: the BMP import's bands for its brightness, quarters of the
    // luminance, thirds beside transparent parts.
    int band(int tone) const {
        if (levels == opaqueLevels)
            return std::min(opaqueLevels - 1, tone * opaqueLevels / (max + 1));
        // There is no clamp on this path: the division by 1024 in all stays within 0..3 only for
        // tones below 4096.
        if (brightness == Brightness::editor) return tone / 16 / 64;
        return std::min(allLevels - 1, tone / bandWidth);
    }
};

Tones tonesOf(const ShadeRule& rule) {
    // Three levels give shades 3, 2 and 1, which keeps shade 0 for the transparent pixels alone.
    // The flag is taken from the rule as given; the picture is not checked against it here.
    return {rule.brightness == Brightness::editor ? editorToneMax : toneMax,
            rule.transparency ? opaqueLevels : allLevels, rule.brightness, rule.invert};
}

const uint8_t* pixelAt(const RgbaImage& image, int x, int y) {
    return image.rgba.data() + 4 * (static_cast<size_t>(y) * image.width + x);
}

uint8_t shadeOf(int level) {
    return static_cast<uint8_t>(darkestShade - level);
}

void floydSteinberg(const RgbaImage& image, int x0, int y0, int width, int height,
                    const Tones& tones, uint8_t* shades) {
    // Errors carried to this row and the next, one spare entry on each side.
    std::array<int, maxRegionWidth + 2> here{}, next{};
    for (int y = 0; y < height; ++y) {
        // After the swap below, next still holds the errors of the row just finished, so it has to
        // be cleared before new ones are added.
        next.fill(0);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixelAt(image, x0 + x, y0 + y);
            uint8_t& shade = shades[y * width + x];
            // Error that neighbours had sent to this pixel is dropped too, so nothing is carried
            // across a transparent part.
            if (p[3] < opaqueFrom) {
                shade = 0;
                continue;
            }
            // Errors are stored in sixteenths and divided only here, which loses less to rounding.
            // Entry x + 1 belongs to pixel x.
            int value = tones.tone(p) + here[x + 1] / 16;
            int level = tones.nearest(value);
            shade = shadeOf(level);
            int error = value - tones.levelTone(level);
            // An error of 32 gives 14 to the right, 6 below left, 10 below and 2 below right, 32
            // in all. The spare entries take what falls off the sides, so width may not exceed
            // maxRegionWidth.
            here[x + 2] += 7 * error;
            next[x] += 3 * error;
            next[x + 1] += 5 * error;
            next[x + 2] += error;
        }
        std::swap(here, next);
    }
}

void ordered(const RgbaImage& image, int x0, int y0, int width, int height, const Tones& tones,
             uint8_t* shades) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixelAt(image, x0 + x, y0 + y);
            // The offset runs from -15/32 of a level step for entry 0 to +15/32 for entry 15,
            // evenly about zero, so the average brightness is kept. The pattern is counted from
            // the region's corner, not the picture's.
            int offset = (2 * bayer[y % bayerSize][x % bayerSize] + 1 - bayerLevels) *
                         tones.step() / (2 * bayerLevels);
            shades[y * width + x] =
                p[3] < opaqueFrom ? 0 : shadeOf(tones.nearest(tones.tone(p) + offset));
        }
    }
}

}  // namespace

bool hasTransparency(const RgbaImage& image, int x0, int y0, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixelAt(image, x0 + x, y0 + y)[3] < opaqueFrom) return true;
    return false;
}

void shadeRegion(const RgbaImage& image, int x0, int y0, int width, int height,
                 const ShadeRule& rule, uint8_t* shades) {
    const Tones tones = tonesOf(rule);
    switch (rule.dither) {
        case Dither::floydSteinberg:
            floydSteinberg(image, x0, y0, width, height, tones, shades);
            return;
        case Dither::ordered:
            ordered(image, x0, y0, width, height, tones, shades);
            return;
        case Dither::none:
            break;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixelAt(image, x0 + x, y0 + y);
            shades[y * width + x] = p[3] < opaqueFrom ? 0 : shadeOf(tones.band(tones.tone(p)));
        }
}

}  // namespace qv::tool
