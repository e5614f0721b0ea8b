#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::tool {

// A zlib stream (RFC 1950) of the data: LZ77 matches found as zlib finds them at its best
// level, in blocks of dynamic or fixed Huffman codes fitted to each. Our own so that the same
// data gives the same bytes on every machine, the browser's build included, whatever zlib a
// system has.
std::vector<uint8_t> zlibCompress(const uint8_t* data, size_t size);

// Adler-32 as zlib computes it.
uint32_t adler32(const uint8_t* data, size_t size);

}  // namespace qv::tool
