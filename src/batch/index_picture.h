#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/model.h"

namespace qv::tool {

// A picture of shades, one byte a pixel, rows top first.
struct IndexPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// What of the store a picture shows: the whole store (four logos one above the other, which
// is also the 4 x 4 sheet of a film's frames), one logo, or one frame.
struct Selection {
    enum Kind { whole, logo, frame } kind = whole;
    int number = 0;
};

constexpr int framesPerPlane = PictureStore::columns / frameColumns;
constexpr int frameCount = framesPerPlane * PictureStore::planes;

// Each cell as a square of scale x scale pixels.
IndexPicture renderStore(const PictureStore& store, Selection selection, int scale);

}  // namespace qv::tool
