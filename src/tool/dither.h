#pragma once
#include <cstdint>

#include "tool/png_file.h"

namespace qv::tool {

// none: brightness bands; the others spread the picture's greys over the shades, whose levels
// are the export's greys.
enum class Dither { none, floydSteinberg, ordered };

// How a colour's brightness is found: perceptual luminance, or the BMP import's equal weights.
enum class Brightness { luminance, editor };

struct ShadeRule {
    Dither dither = Dither::none;
    Brightness brightness = Brightness::luminance;
    bool invert = false;  // light and dark swapped before the shades are chosen
    // A picture with transparent parts: those are shade 0, every other pixel one of 1..3.
    bool transparency = false;
};

// The widest region shaded at once: one logo row.
constexpr int maxRegionWidth = PictureStore::columns;

// Whether any pixel of the region is transparent (alpha below one half).
bool hasTransparency(const RgbaImage& image, int x0, int y0, int width, int height);

// Shades of the width x height pixels at (x0, y0), row by row into `shades`. A transparent
// pixel is shade 0 and passes no error on.
void shadeRegion(const RgbaImage& image, int x0, int y0, int width, int height,
                 const ShadeRule& rule, uint8_t* shades);

}  // namespace qv::tool
