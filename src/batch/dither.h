#pragma once
#include <cstdint>

#include "batch/rgba_picture.h"
#include "model/picture_store.h"

namespace qv::tool {

// none: each pixel the shade whose export grey is nearest; the others spread the picture's
// greys over the shades, whose levels are the same greys.
enum class Dither { none, floydSteinberg, ordered };

// Brightness on the luminance scale of brightness.h, 0 black .. toneMax white.
struct ToneRange {
    int darkest = 0, lightest = 0;
    bool empty = true;
    void add(int tone);
    void add(const ToneRange& other);
};

struct ShadeRule {
    Dither dither = Dither::none;
    bool invert = false;  // light and dark swapped before the shades are chosen
    // A picture with transparent parts: those are shade 0, every other pixel one of the inks
    // 1..3, spread over the picture's own range of opaque greys.
    bool transparency = false;
    bool opaque = false;   // never shade 0 where the picture is opaque: the inks only
    bool stretch = false;  // the picture's own range of greys stretched to the full range
    // A pixel at least this opaque is ink (the share of a cell a stroke must cover).
    uint8_t inkFrom = 128;
    ToneRange range;  // the greys of the picture's ink pixels
};

// The widest region shaded at once: one logo row.
constexpr int maxRegionWidth = PictureStore::columns;

// Whether any pixel of the region is transparent (less opaque than inkFrom).
bool hasTransparency(const RgbaPicture& picture, uint8_t inkFrom);

// The greys of the pixels that are ink, light and dark swapped by `invert`.
ToneRange inkTones(const RgbaPicture& picture, uint8_t inkFrom, bool invert);

// Shades of the width x height pixels at (x0, y0), row by row into `shades`. A transparent
// pixel is shade 0 and passes no error on.
void shadeRegion(const RgbaPicture& picture, int x0, int y0, int width, int height,
                 const ShadeRule& rule, uint8_t* shades);

}  // namespace qv::tool
