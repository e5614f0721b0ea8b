#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::tool {

// One symbol of an LZ77 parse: a literal byte (distance 0) or a match of 3..258 bytes at
// 1..32768 bytes back.
struct DeflateSymbol {
    uint16_t length;  // the literal's byte, or the match's length
    uint16_t distance;
};

class BitWriter {
  public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // Bits taken from the value's lowest up, as deflate orders its extra bits.
    void put(uint32_t value, int count);
    // A Huffman code, whose first bit is its highest.
    void code(uint32_t code, int length);
    // Pads with zero bits to the next whole byte.
    void flush();

  private:
    std::vector<uint8_t>& out_;
    uint32_t buffer_ = 0;
    int filled_ = 0;
};

// Code lengths of a Huffman code for the counts, none longer than `maxBits`, and complete: at
// least two symbols get a code, so that every decoder takes it. Ties are broken by the
// symbols' numbers, so that every standard library gives the same lengths.
std::vector<int> huffmanCodeLengths(const std::vector<uint32_t>& counts, int maxBits);

// Writes the symbols as one deflate block, stored, of fixed or of dynamic Huffman codes,
// whichever is shortest; `data` is the bytes they stand for (for a stored block).
void writeDeflateBlock(BitWriter& bits, const std::vector<DeflateSymbol>& symbols,
                       const uint8_t* data, size_t size, bool last);

}  // namespace qv::tool
