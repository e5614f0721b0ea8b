/*
 * Checks how a plane of the store turns into 2048 bytes, four two-bit cells to a byte, and back. A
 * table pins single cells to fixed file offsets and byte values, the round trip compares a whole
 * plane cell by cell, and a plane full of shade 3 must fill the buffer.
 */
#include <gtest/gtest.h>

#include "files/store_file.h"

namespace qv {
namespace {

struct PackCase {
    int x, y, z, shade;
    int offset;
    uint8_t byte;
};

// Logo 0 column 5 row 10; frame 5 picture column 40 row 3 (store column 104, plane 1).
TEST(Packing, CellsLandAtTheirOffsets) {
    const PackCase cases[] = {
        {5, 10, 0, 2, 74, 0x20},
        {64 + 40, 3, 1, 3, 2835, 0xC0},
        {0, 0, 0, 1, 0, 0x40},
        {255, 31, 3, 3, 8191, 0x03},
    };
    for (const PackCase& c : cases) {
        PictureStore store;
        store.setCell(c.x, c.y, c.z, static_cast<uint8_t>(c.shade));
        EXPECT_EQ(storeFileOffset(c.x, c.y, c.z), c.offset);
        std::array<uint8_t, 2048> buffer{};
        packPlane(store, c.z, buffer.data());
        // File offsets run on through the planes while the buffer holds one: 2835 in plane 1 is
        // local byte 787.
        int local = c.offset - 2048 * c.z;
        for (int b = 0; b < 2048; ++b) EXPECT_EQ(buffer[b], b == local ? c.byte : 0) << b;
    }
}

TEST(Packing, UnpackGivesThePlaneBack) {
    PictureStore store, back;
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 32; ++y)
            store.setCell(x, y, 2, static_cast<uint8_t>((x * 7 + y * 3) % 4));
    std::array<uint8_t, 2048> buffer{};
    packPlane(store, 2, buffer.data());
    unpackPlane(buffer.data(), 2, back);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 32; ++y) ASSERT_EQ(back.cell(x, y, 2), store.cell(x, y, 2));
    PictureStore full;
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 32; ++y) full.setCell(x, y, 0, 3);
    // The buffer still holds the mixed pattern, so a byte left unwritten would not read 0xFF.
    packPlane(full, 0, buffer.data());
    for (uint8_t b : buffer) ASSERT_EQ(b, 0xFF);
}

}  // namespace
}  // namespace qv
