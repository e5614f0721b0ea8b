#pragma once
#include <cstdint>
#include <vector>

#include "tool/png_file.h"

namespace qv::tool {

// Scales a picture fed to it row by row, top first, to a fixed size: each new pixel is the
// average of the area of the picture it covers, in linear light, weighted by alpha so that
// transparent pixels lend no colour. Holds only the new picture's sums.
class AreaScaler {
  public:
    AreaScaler(int fromWidth, int fromHeight, int toWidth, int toHeight);
    void addRow(int y, const uint8_t* rgba);
    RgbaImage result() const;

  private:
    // The part of a source pixel that falls into a new pixel.
    struct Share {
        int to;
        float weight;
    };
    static std::vector<std::vector<Share>> shares(int from, int to);

    int toWidth_, toHeight_;
    std::vector<std::vector<Share>> columns_, rows_;
    std::vector<float> row_;   // premultiplied linear red, green, blue and alpha of one new row
    std::vector<float> sums_;  // the same for the whole new picture
};

}  // namespace qv::tool
