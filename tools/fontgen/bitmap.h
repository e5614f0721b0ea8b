#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fontgen {

// A square of cells, each on or off, x to the right and y downwards.
struct Bitmap {
    explicit Bitmap(int cells = 0) : size(cells), on(static_cast<std::size_t>(cells * cells), 0) {}
    int size;
    std::vector<uint8_t> on;

    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < size && y < size &&
               on[static_cast<std::size_t>(y * size + x)];
    }
    void set(int x, int y, bool value = true) {
        if (x >= 0 && y >= 0 && x < size && y < size)
            on[static_cast<std::size_t>(y * size + x)] = value ? 1 : 0;
    }
};

}  // namespace fontgen
