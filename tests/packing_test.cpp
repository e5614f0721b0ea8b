/*
 * Checks how a store plane is packed into file bytes by setting cells, calling packPlane and
 * comparing the buffer with worked offsets and bytes, then with what unpackPlane restores.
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
    // Four cells share a byte, the leftmost in the top two bits: x 5 is second in its byte (5 % 4
    // = 1), so shade 2 becomes 2 << 4 = 0x20.
    const PackCase cases[] = {
        {.x = 5, .y = 10, .z = 0, .shade = 2, .offset = 74, .byte = 0x20},
        {.x = 64 + 40, .y = 3, .z = 1, .shade = 3, .offset = 2835, .byte = 0xC0},
        {.x = 0, .y = 0, .z = 0, .shade = 1, .offset = 0, .byte = 0x40},
        {.x = 255, .y = 31, .z = 3, .shade = 3, .offset = 8191, .byte = 0x03},
    };
    for (const PackCase& c : cases) {
        PictureStore store;
        store.setCell(c.x, c.y, c.z, static_cast<uint8_t>(c.shade));
        EXPECT_EQ(storeFileOffset(c.x, c.y, c.z), c.offset);
        std::array<uint8_t, 2048> buffer{};
        packPlane(store, c.z, buffer.data());
        // File offsets run on through the planes while the buffer holds one: 2835 - 2048 * 1 =
        // 787.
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
    // The buffer still holds the mixed pattern, so a byte packPlane left unwritten would show
    // here.
    packPlane(full, 0, buffer.data());
    for (uint8_t b : buffer) ASSERT_EQ(b, 0xFF);
}

}  // namespace
}  // namespace qv
