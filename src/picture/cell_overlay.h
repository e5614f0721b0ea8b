#pragma once
#include <array>
#include <cstdint>

#include "model/cell_rect.h"
#include "model/picture_store.h"

namespace qv {

// Cells that the views show in place of the current picture's: a shape's preview, a pasted
// piece still afloat. A view only: the store never sees them.
class CellOverlay {
  public:
    static constexpr int none = -1;

    CellOverlay() { shades_.fill(none); }
    void set(int column, int row, int shade) {
        if (column < 0 || column >= PictureStore::columns || row < 0 || row >= PictureStore::rows)
            return;
        shades_[index(column, row)] = static_cast<int8_t>(shade);
        bounds_.include(column, row);
    }
    // The shade shown at the cell, or `none` where the picture shows through.
    int shadeAt(int column, int row) const {
        if (!bounds_.contains(column, row)) return none;
        return shades_[index(column, row)];
    }
    // Where the overlay has cells; empty when it has none.
    CellRect bounds() const { return bounds_; }
    void clear() {
        for (int r = bounds_.top; r <= bounds_.bottom; ++r)
            for (int c = bounds_.left; c <= bounds_.right; ++c) shades_[index(c, r)] = none;
        bounds_ = {};
    }

  private:
    static size_t index(int column, int row) {
        return static_cast<size_t>(row * PictureStore::columns + column);
    }
    std::array<int8_t, PictureStore::columns * PictureStore::rows> shades_{};
    CellRect bounds_;
};

}  // namespace qv
