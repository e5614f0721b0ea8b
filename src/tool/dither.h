#pragma once
#include <cstdint>

#include "tool/png_file.h"

namespace qv::tool {

// none: the BMP import's luminance bands; the others spread the picture's greys over the
// four shades, whose levels are the export's greys.
enum class Dither { none, floydSteinberg, ordered };

// The widest region shaded at once: one logo row.
constexpr int maxRegionWidth = PictureStore::columns;

// Shades of the width x height pixels at (x0, y0), row by row into `shades`. A transparent
// pixel (alpha below one half) is shade 0 and passes no error on.
void shadeRegion(const RgbaImage& image, int x0, int y0, int width, int height, Dither dither,
                 uint8_t* shades);

}  // namespace qv::tool
