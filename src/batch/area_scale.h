#pragma once
#include <cstdint>
#include <vector>

#include "batch/pixel_source.h"
#include "batch/rgba_picture.h"

namespace qv::tool {

// Scales a picture fed to it row by row, top first, to a fixed size: each new pixel is the
// average of the area of the picture it covers, in linear light, weighted by alpha so that
// transparent pixels lend no colour. Rows come as stored, of 1 (grey), 2 (grey, alpha), 3 (RGB)
// or 4 (RGBA) bands; the new picture is the shown one, turned by `orientation`. Holds only the
// new picture's sums and one new row or column, whatever the size of the picture.
class AreaScaler {
  public:
    AreaScaler(int fromWidth, int fromHeight, int toWidth, int toHeight, int bands,
               Orientation orientation = {});
    void addRow(int y, const uint8_t* pixels);
    RgbaPicture result() const;

  private:
    int fromWidth_, fromHeight_, toWidth_, toHeight_, bands_;
    Orientation orientation_;
    std::vector<float> line_;  // premultiplied linear red, green, blue and alpha of one new line
    std::vector<float> sums_;  // the same for the whole new picture
};

}  // namespace qv::tool
