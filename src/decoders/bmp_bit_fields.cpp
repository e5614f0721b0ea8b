/*
 * Rewrites the head of a bit-field BMP in memory so that its pixels follow the masks directly. The
 * caller gets the shortened head and the old pixel offset, and has to go on from that offset in
 * the file. Each test that fails returns 0 before anything is changed.
 */
#include "decoders/bmp_bit_fields.h"

namespace qv::tool {
namespace {

constexpr size_t fileHeader = 14;
constexpr size_t sizeAt = 2, offsetAt = 10, bitsAt = 28, compressionAt = 30, coloursAt = 46;
constexpr uint32_t bitFields = 3;
// BITMAPINFOHEADER, whose masks follow it, and the V4 and V5 headers that hold them.
constexpr uint32_t infoHeader = 40, v4Header = 108, v5Header = 124;
constexpr size_t maskBytes = 12;

// Little-endian; the casts keep a high byte of 0x80 or more from overflowing int when shifted by
// 24.
uint32_t word(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

void putWord(std::vector<uint8_t>& b, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

size_t mendBitFieldsHead(std::vector<uint8_t>& head) {
    if (head.size() < fileHeader + infoHeader || head[0] != 'B' || head[1] != 'M') return 0;
    const uint32_t headerSize = word(head, fileHeader);
    const uint32_t bits = static_cast<uint32_t>(head[bitsAt]) | head[bitsAt + 1] << 8;
    if (word(head, compressionAt) != bitFields || (bits != 16 && bits != 32)) return 0;
    if (headerSize != infoHeader && headerSize != v4Header && headerSize != v5Header) return 0;
    // A 40-byte header gives 14 + 40 + 12 = 66. With 256 palette entries of 4 bytes the offset is
    // 1090, so the stated size drops by 1024, the offset becomes 66 and 1090 is returned.
    const size_t pixels = fileHeader + headerSize + (headerSize == infoHeader ? maskBytes : 0);
    const size_t offset = word(head, offsetAt);
    if (offset <= pixels || head.size() < pixels) return 0;
    putWord(head, sizeAt, word(head, sizeAt) - static_cast<uint32_t>(offset - pixels));
    putWord(head, offsetAt, static_cast<uint32_t>(pixels));
    putWord(head, coloursAt, 0);
    head.resize(pixels);
    return offset;
}

}  // namespace qv::tool
