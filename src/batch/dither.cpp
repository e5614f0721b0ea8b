/*
 * Turns a rectangle of RGBA pixels into shades 3 (black) to 0 (white), plainly or by one of two
 * dithers. shadeRegion first has tonesOf fix the set of grey levels for the rule, then each path
 * turns a pixel into a tone, the tone into the nearest level and the level into a shade. Only the
 * error-diffusion path goes on to refineDither, which works on the finished region. The rule's
 * range has to be measured beforehand, with inkTones and the same inkFrom and invert, because the
 * levels are laid over that range.
 */
#include "batch/dither.h"

#include <algorithm>
#include <array>
#include <vector>

#include "batch/brightness.h"
#include "batch/dither_refine.h"

namespace qv::tool {
namespace {

constexpr int darkestShade = 3;
constexpr int bayerSize = 4;
// Each of 0..15 stands once, so a flat grey between two levels turns its cells over one at a time
// as it gets lighter.
constexpr int bayer[bayerSize][bayerSize] = {
    {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr int bayerLevels = bayerSize * bayerSize;
// Four levels, the export's greys (shade 3 black .. 0 white); three beside transparent parts
// or with the inks only (shades 3..1).
constexpr int allLevels = 4, inkLevels = 3;
// The export's grey of shade 1, the lightest ink: 170 of 255.
constexpr int lightestInkTone = 2 * toneMax / 3;
// A narrower range of greys is one grey: its inks are the export's greys nearest to it.
constexpr int minSpread = toneMax / 16;

// The rule's levels: level i (0 black) is tone base + i * span / (levels - 1), and shade
// 3 - i.
struct Tones {
    int levels;
    // The span must be above 0, as nearest divides by it; tonesOf gives either a measured spread
    // of at least minSpread or a constant one.
    int base, span;
    bool invert;

    int tone(const uint8_t* p) const {
        int t = luminanceTone(p[0], p[1], p[2]);
        return invert ? toneMax - t : t;
    }
    int levelTone(int level) const { return base + level * span / (levels - 1); }
    int step() const { return span / (levels - 1); }
    // The nearest level's number.
    int nearest(int value) const {
        // Rounds to the nearest level, a half going up. With base 0, span 255 and four levels,
        // tone 42 gives 507 / 510 = 0 and tone 43 gives 513 / 510 = 1. Carried errors and offsets
        // can push the value outside the range, hence the clamp.
        int steps = levels - 1;
        long long scaled = static_cast<long long>(value - base) * steps * 2 + span;
        int level = scaled < 0 ? 0 : static_cast<int>(scaled / (2LL * span));
        return std::clamp(level, 0, steps);
    }
};

// Three levels end at level 2, which is shade 1, so a rule with transparency or opaque cannot give
// an ink pixel shade 0.
Tones tonesOf(const ShadeRule& rule) {
    const ToneRange& r = rule.range;
    bool spread = !r.empty && r.lightest - r.darkest >= minSpread;
    if (rule.transparency || rule.opaque) {
        // The inks over the picture's own greys; one grey, or --opaque without --stretch,
        // over the export's greys of the inks or the full range.
        if ((rule.transparency || rule.stretch) && spread)
            return {inkLevels, r.darkest, r.lightest - r.darkest, rule.invert};
        // Levels at 0, 85 and 170, the export's own greys for shades 3, 2 and 1; anything lighter
        // than 170 also becomes shade 1.
        if (rule.transparency) return {inkLevels, 0, lightestInkTone, rule.invert};
        return {inkLevels, 0, toneMax, rule.invert};
    }
    if (rule.stretch && spread) return {allLevels, r.darkest, r.lightest - r.darkest, rule.invert};
    return {allLevels, 0, toneMax, rule.invert};
}

// x and y must lie inside the picture. The row offset is worked out in size_t so that it does not
// overflow int.
const uint8_t* pixelAt(const RgbaPicture& picture, int x, int y) {
    return picture.rgba.data() + 4 * (static_cast<size_t>(y) * picture.width + x);
}

uint8_t shadeOf(int level) {
    return static_cast<uint8_t>(darkestShade - level);
}

// The shades made closer to the picture as the eye merges neighbouring cells.
void refineShades(const RgbaPicture& picture, int x0, int y0, int width, int height,
                  const ShadeRule& rule, const Tones& tones, uint8_t* shades) {
    const size_t cells = static_cast<size_t>(width) * height;
    std::vector<int> target(cells), levels(cells);
    std::vector<bool> fixed(cells);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            const uint8_t* p = pixelAt(picture, x0 + x, y0 + y);
            // Fixed cells carry shade 0, hence level 3, which a three-level rule does not have;
            // refineDither skips them, so that number is never used.
            fixed[i] = p[3] < rule.inkFrom;
            // Tones beyond the end levels cannot be shown, so they are cut to the range and do not
            // count as a difference to make up for.
            target[i] = std::clamp(tones.tone(p), tones.base, tones.base + tones.span);
            levels[i] = darkestShade - shades[i];
        }
    refineDither({.width = width,
                  .height = height,
                  .target = &target,
                  .fixed = &fixed,
                  .base = tones.base,
                  .span = tones.span,
                  .levelCount = tones.levels},
                 levels);
    for (size_t i = 0; i < cells; ++i)
        if (!fixed[i]) shades[i] = shadeOf(levels[i]);
}

void floydSteinberg(const RgbaPicture& picture, int x0, int y0, int width, int height,
                    const ShadeRule& rule, const Tones& tones, uint8_t* shades) {
    // Errors carried to this row and the next, one spare entry on each side.
    std::array<int, maxRegionWidth + 2> here{}, next{};
    for (int y = 0; y < height; ++y) {
        // After the swap this array still holds the errors of the row just finished, which must
        // not be added again.
        next.fill(0);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixelAt(picture, x0 + x, y0 + y);
            uint8_t& shade = shades[y * width + x];
            if (p[3] < rule.inkFrom) {
                shade = 0;
                continue;
            }
            // Errors are kept in sixteenths and divided only here. A tone of 100 shown as level 85
            // leaves 15; the right neighbour receives 7 * 15 = 105 and so adds 6.
            int value = tones.tone(p) + here[x + 1] / 16;
            int level = tones.nearest(value);
            shade = shadeOf(level);
            int error = value - tones.levelTone(level);
            // The entry for column x is x + 1, so the left neighbour's share at x = 0 and the
            // right one's at the last column land in the spare entries. The width must not exceed
            // maxRegionWidth.
            here[x + 2] += 7 * error;
            next[x] += 3 * error;
            next[x + 1] += 5 * error;
            next[x + 2] += error;
        }
        std::swap(here, next);
    }
    refineShades(picture, x0, y0, width, height, rule, tones, shades);
}

void ordered(const RgbaPicture& picture, int x0, int y0, int width, int height,
             const ShadeRule& rule, const Tones& tones, uint8_t* shades) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixelAt(picture, x0 + x, y0 + y);
            // The offset stays under half a step, so a tone exactly on a level keeps it. With a
            // step of 85 it runs from -39 to 39. The pattern is counted from the region's corner,
            // not the picture's.
            int offset = (2 * bayer[y % bayerSize][x % bayerSize] + 1 - bayerLevels) *
                         tones.step() / (2 * bayerLevels);
            shades[y * width + x] =
                p[3] < rule.inkFrom ? 0 : shadeOf(tones.nearest(tones.tone(p) + offset));
        }
    }
}

}  // namespace

void ToneRange::add(int tone) {
    darkest = empty ? tone : std::min(darkest, tone);
    lightest = empty ? tone : std::max(lightest, tone);
    empty = false;
}

void ToneRange::add(const ToneRange& other) {
    // An empty range still holds 0 and 0, which would wrongly stretch this one down to black.
    if (other.empty) return;
    add(other.darkest);
    add(other.lightest);
}

bool hasTransparency(const RgbaPicture& picture, uint8_t inkFrom) {
    // Starts at the first pixel's alpha byte and steps from alpha to alpha.
    for (size_t i = 3; i < picture.rgba.size(); i += 4)
        if (picture.rgba[i] < inkFrom) return true;
    return false;
}

ToneRange inkTones(const RgbaPicture& picture, uint8_t inkFrom, bool invert) {
    ToneRange range;
    // Only tone() is used here, so that the range is measured on the same, possibly inverted,
    // scale as the shading.
    const Tones tones{allLevels, 0, toneMax, invert};
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        if (picture.rgba[i + 3] >= inkFrom) range.add(tones.tone(picture.rgba.data() + i));
    return range;
}

void shadeRegion(const RgbaPicture& picture, int x0, int y0, int width, int height,
                 const ShadeRule& rule, uint8_t* shades) {
    const Tones tones = tonesOf(rule);
    switch (rule.dither) {
        case Dither::floydSteinberg:
            floydSteinberg(picture, x0, y0, width, height, rule, tones, shades);
            return;
        case Dither::ordered:
            ordered(picture, x0, y0, width, height, rule, tones, shades);
            return;
        case Dither::none:
            break;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = pixelAt(picture, x0 + x, y0 + y);
            shades[y * width + x] = p[3] < rule.inkFrom ? 0 : shadeOf(tones.nearest(tones.tone(p)));
        }
}

}  // namespace qv::tool
