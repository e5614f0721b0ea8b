#pragma once
#include <string>

#include "bitmap.h"

namespace fontgen {

// How a scalable font is fitted into the glyph squares of one size.
struct FitOptions {
    int size = 32;         // cells of the square
    double capCells = 22;  // height of the capital letters, in cells
    double border = 2;     // cells kept free on every side for the edge and the spacing
    double embolden = 0;   // extra stroke weight, in cells
    double rounding = 0;   // corners rounded off over about this many cells
    double zeroSlash = 0;  // width of a slash through the zero, in cells; 0: none
};

// Renders the 64 characters 32..95 of a TrueType or OpenType font as glyph bodies.
class FontRenderer {
  public:
    explicit FontRenderer(const std::string& fontFile);
    ~FontRenderer();
    FontRenderer(const FontRenderer&) = delete;
    FontRenderer& operator=(const FontRenderer&) = delete;

    // The body of one character: capitals of capCells on a common baseline that centres them,
    // each glyph centred across; a glyph too wide or too tall for the free area is narrowed or
    // shrunk and moved in, so that nothing is cut.
    Bitmap body(int code, const FitOptions& options);

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace fontgen
