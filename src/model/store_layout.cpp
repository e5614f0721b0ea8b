/*
 * Translates between the store's cells, one byte each, and the packed file form, four cells a byte
 * with the leftmost in the top bits. Planes lie back to back and are converted one by one;
 * storeFileOffset and storeFileShift locate a single cell in the same layout.
 */
#include "model/store_layout.h"

namespace qv {

// Cell (37, 10, 1) is at 2048 + 256 + 64 + 8 + 2 = 2378, with shift 4.
int storeFileOffset(int x, int y, int z) {
    return planeFileBytes * z + 256 * (x / 32) + 64 * (y / 8) + 8 * ((x % 32) / 4) + (y % 8);
}

int storeFileShift(int x) {
    return 6 - 2 * (x % 4);
}

void packPlane(const PictureStore& store, int plane, uint8_t* buffer) {
    for (int b = 0; b < planeFileBytes; ++b) {
        // Inverts storeFileOffset within a plane: byte 330 gives y = 8 + 2 = 10 and x = 32 + 4 =
        // 36, so it holds columns 36..39.
        int y = 8 * ((b / 64) % 4) + b % 8;
        int x = 32 * (b / 256) + 4 * ((b / 8) % 8);
        buffer[b] =
            static_cast<uint8_t>(store.cell(x, y, plane) << 6 | store.cell(x + 1, y, plane) << 4 |
                                 store.cell(x + 2, y, plane) << 2 | store.cell(x + 3, y, plane));
    }
}

void unpackPlane(const uint8_t* buffer, int plane, PictureStore& store) {
    for (int b = 0; b < planeFileBytes; ++b) {
        int y = 8 * ((b / 64) % 4) + b % 8;
        int x = 32 * (b / 256) + 4 * ((b / 8) % 8);
        for (int k = 0; k < 4; ++k)
            store.setCell(x + k, y, plane, static_cast<uint8_t>((buffer[b] >> (6 - 2 * k)) & 3));
    }
}

void packStore(const PictureStore& store, uint8_t* bytes) {
    for (int z = 0; z < PictureStore::planes; ++z) packPlane(store, z, bytes + planeFileBytes * z);
}

StoreBytes packStore(const PictureStore& store) {
    StoreBytes bytes{};
    packStore(store, bytes.data());
    return bytes;
}

void unpackStore(const uint8_t* bytes, PictureStore& store) {
    for (int z = 0; z < PictureStore::planes; ++z)
        unpackPlane(bytes + planeFileBytes * z, z, store);
}

}  // namespace qv
