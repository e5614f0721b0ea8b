#pragma once
#include <array>
#include <cstdint>

namespace qv {

// Four logos of 256 x 32 cells, or one film of 16 frames of 64 x 32, one shade 0..3 a cell.
// Cells are addressed by store column X, row Y and plane Z.
class PictureStore {
  public:
    static constexpr int columns = 256;
    static constexpr int rows = 32;
    static constexpr int planes = 4;
    static constexpr int cellCount = columns * rows * planes;
    // Two bits a cell: the store in 8 KiB, in an order of its own (not the file layout).
    static constexpr int packedSize = cellCount / 4;
    using Packed = std::array<uint8_t, packedSize>;

    uint8_t cell(int x, int y, int z) const { return cells_[index(x, y, z)]; }
    void setCell(int x, int y, int z, uint8_t shade) { cells_[index(x, y, z)] = shade & 3; }
    void clearAll() { cells_.fill(0); }
    void pack(Packed& into) const;
    void unpack(const Packed& from);

  private:
    static int index(int x, int y, int z) { return x * 128 + y * 4 + z; }
    std::array<uint8_t, cellCount> cells_{};
};

}  // namespace qv
