#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::tool {

// gdk-pixbuf reads the pixels of a BMP of bit fields (16 or 32 bits a pixel) right after its
// masks, whatever the header's pixel offset says, so that a palette between the two (allowed
// there, a hint for displays of 256 colours) shifts every pixel. Where something stands between
// them, `head` (the file's first bytes, at least `bmpHeadBytes` where the file has them) is
// mended to say that the pixels follow the masks and that there is no palette; returns the
// offset the pixels are read from then, or 0 where the header needs no change.
constexpr size_t bmpHeadBytes = 14 + 124 + 12;
size_t mendBitFieldsHead(std::vector<uint8_t>& head);

}  // namespace qv::tool
