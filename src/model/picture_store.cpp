#include "model/picture_store.h"

namespace qv {

// The four planes of one (X, Y) are adjacent bytes; they pack into one byte, plane 0 in the
// low bits.
void PictureStore::pack(Packed& into) const {
    const uint8_t* c = cells_.data();
    for (int i = 0; i < packedSize; ++i, c += 4)
        into[i] = static_cast<uint8_t>(c[0] | c[1] << 2 | c[2] << 4 | c[3] << 6);
}

void PictureStore::unpack(const Packed& from) {
    uint8_t* c = cells_.data();
    for (int i = 0; i < packedSize; ++i, c += 4) {
        uint8_t b = from[i];
        c[0] = b & 3;
        c[1] = b >> 2 & 3;
        c[2] = b >> 4 & 3;
        c[3] = b >> 6 & 3;
    }
}

}  // namespace qv
