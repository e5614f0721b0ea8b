#include "batch/deflate.h"

#include <algorithm>
#include <array>

namespace qv::tool {
namespace {

constexpr int minMatch = 3, maxMatch = 258;
constexpr size_t window = 32768;
constexpr int hashBits = 15;
constexpr uint32_t hashSize = 1u << hashBits;
// Candidates tried for each position: enough for the long runs of repeated rows in pictures.
constexpr int maxChain = 64;
constexpr uint32_t adlerModulus = 65521;
constexpr size_t adlerBlock = 5552;  // the most bytes whose sums cannot overflow 32 bits
constexpr int endOfBlock = 256;
constexpr uint8_t zlibHeader[2] = {0x78, 0x01};  // deflate, 32 KiB window, fastest level

constexpr std::array<int, 29> lengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                         15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                         67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class BitWriter {
  public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    // Bits taken from the value's lowest up, as deflate orders its extra bits.
    void put(uint32_t value, int count) {
        buffer_ |= value << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<uint8_t>(buffer_));
            buffer_ >>= 8;
            filled_ -= 8;
        }
    }
    // A Huffman code, whose first bit is its highest.
    void code(uint32_t code, int length) {
        uint32_t reversed = 0;
        for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
        put(reversed, length);
    }
    void flush() {
        if (filled_ > 0) out_.push_back(static_cast<uint8_t>(buffer_));
        buffer_ = 0;
        filled_ = 0;
    }

  private:
    std::vector<uint8_t>& out_;
    uint32_t buffer_ = 0;
    int filled_ = 0;
};

// The fixed literal/length code of deflate.
void putLiteral(BitWriter& bits, int value) {
    if (value < 144)
        bits.code(0x30 + value, 8);
    else if (value < 256)
        bits.code(0x190 + value - 144, 9);
    else if (value < 280)
        bits.code(value - 256, 7);
    else
        bits.code(0xC0 + value - 280, 8);
}

void putMatch(BitWriter& bits, int length, int distance) {
    int l = static_cast<int>(std::upper_bound(lengthBase.begin(), lengthBase.end(), length) -
                             lengthBase.begin()) -
            1;
    putLiteral(bits, 257 + l);
    bits.put(static_cast<uint32_t>(length - lengthBase[l]), lengthExtra[l]);
    int d = static_cast<int>(std::upper_bound(distanceBase.begin(), distanceBase.end(), distance) -
                             distanceBase.begin()) -
            1;
    bits.code(static_cast<uint32_t>(d), 5);
    bits.put(static_cast<uint32_t>(distance - distanceBase[d]), distanceExtra[d]);
}

uint32_t hashAt(const uint8_t* p) {
    uint32_t v = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    return (v * 2654435761u) >> (32 - hashBits);
}

}  // namespace

uint32_t adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    while (size > 0) {
        size_t n = std::min(size, adlerBlock);
        for (size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= adlerModulus;
        b %= adlerModulus;
        data += n;
        size -= n;
    }
    return b << 16 | a;
}

std::vector<uint8_t> zlibCompress(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out(std::begin(zlibHeader), std::end(zlibHeader));
    BitWriter bits(out);
    bits.put(1, 1);  // the last block
    bits.put(1, 2);  // fixed Huffman codes
    // Chains of earlier positions with the same hash, newest first; -1 ends a chain.
    std::vector<int32_t> head(hashSize, -1);
    std::vector<int32_t> previous(size, -1);
    auto insert = [&](size_t at) {
        if (at + minMatch > size) return;
        uint32_t h = hashAt(data + at);
        previous[at] = head[h];
        head[h] = static_cast<int32_t>(at);
    };
    size_t at = 0;
    while (at < size) {
        int bestLength = 0;
        size_t bestDistance = 0;
        if (at + minMatch <= size) {
            size_t limit = std::min<size_t>(maxMatch, size - at);
            int32_t candidate = head[hashAt(data + at)];
            for (int tries = 0; candidate >= 0 && tries < maxChain; ++tries) {
                size_t distance = at - static_cast<size_t>(candidate);
                if (distance > window) break;
                const uint8_t* a = data + candidate;
                const uint8_t* b = data + at;
                size_t length = 0;
                while (length < limit && a[length] == b[length]) ++length;
                if (static_cast<int>(length) > bestLength) {
                    bestLength = static_cast<int>(length);
                    bestDistance = distance;
                    if (length == limit) break;
                }
                candidate = previous[static_cast<size_t>(candidate)];
            }
        }
        if (bestLength >= minMatch) {
            putMatch(bits, bestLength, static_cast<int>(bestDistance));
            for (int i = 0; i < bestLength; ++i) insert(at + i);
            at += static_cast<size_t>(bestLength);
        } else {
            putLiteral(bits, data[at]);
            insert(at);
            ++at;
        }
    }
    putLiteral(bits, endOfBlock);
    bits.flush();
    uint32_t check = adler32(data, size);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(check >> shift));
    return out;
}

}  // namespace qv::tool
