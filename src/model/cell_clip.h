#pragma once
#include <array>
#include <cstdint>

#include "model/picture_store.h"

namespace qv {

// Copied cells, a rectangle `width` x `height` of shades: what Ctrl+C and Ctrl+X keep for
// Ctrl+V. Not tied to a picture: it pastes into any logo or frame, in either mode.
struct CellClip {
    int width = 0;
    int height = 0;
    std::array<uint8_t, PictureStore::columns * PictureStore::rows> shades{};

    bool empty() const { return width == 0 || height == 0; }
    uint8_t at(int column, int row) const { return shades[index(column, row)]; }
    void set(int column, int row, uint8_t shade) { shades[index(column, row)] = shade; }

  private:
    size_t index(int column, int row) const { return static_cast<size_t>(row * width + column); }
};

}  // namespace qv
