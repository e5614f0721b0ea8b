#include "batch/deflate.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "batch/deflate_block.h"

namespace qv::tool {
namespace {

constexpr int minMatch = 3, maxMatch = 258;
// The farthest back a match reaches: the window less room for a longest match ahead, as zlib.
constexpr size_t maxDistance = 32768 - (maxMatch + minMatch + 1);
constexpr int hashBits = 15;
constexpr uint32_t hashSize = 1u << hashBits;
// The search of zlib's best level: candidates tried, a quarter of them past a good match, and
// the lengths that end the search or skip the lazy look at the next position.
constexpr int maxChain = 4096, goodLength = 32, niceLength = 258, maxLazy = 258;
// A match of 3 bytes farther back than this costs more than its literals.
constexpr size_t tooFar = 4096;
// Symbols a block: it ends, and its codes are fitted, when this many are held.
constexpr size_t blockSymbols = 16383;
constexpr uint32_t adlerModulus = 65521;
constexpr size_t adlerBlock = 5552;  // the most bytes whose sums cannot overflow 32 bits
constexpr std::array<uint8_t, 2> zlibHeader{0x78, 0xDA};  // deflate, 32 KiB window, best level

uint32_t hashAt(const uint8_t* p) {
    uint32_t v = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    return (v * 2654435761u) >> (32 - hashBits);
}

class MatchFinder {
  public:
    MatchFinder(const uint8_t* data, size_t size)
        : data_(data), size_(size), head_(hashSize, -1), previous_(size, -1) {}

    // Chains of earlier positions with the same hash, newest first; -1 ends a chain.
    void insert(size_t at) {
        if (at + minMatch > size_) return;
        uint32_t h = hashAt(data_ + at);
        previous_[at] = head_[h];
        head_[h] = static_cast<int32_t>(at);
    }

    // The longest match for `at` (inserted already) longer than `atLeast`: its length and
    // distance, or a length of `atLeast` where there is none.
    std::pair<int, size_t> longest(size_t at, int atLeast) const {
        int best = atLeast;
        size_t bestDistance = 0;
        size_t limit = std::min<size_t>(maxMatch, size_ - at);
        if (limit < minMatch || static_cast<size_t>(best) >= limit) return {best, 0};
        int chain = atLeast >= goodLength ? maxChain / 4 : maxChain;
        const uint8_t* here = data_ + at;
        for (int32_t candidate = previous_[at]; candidate >= 0 && chain-- > 0;
             candidate = previous_[static_cast<size_t>(candidate)]) {
            size_t distance = at - static_cast<size_t>(candidate);
            if (distance > maxDistance) break;
            const uint8_t* there = data_ + candidate;
            if (there[best] != here[best] || there[0] != here[0]) continue;
            size_t length = 0;
            while (length < limit && there[length] == here[length]) ++length;
            if (static_cast<int>(length) > best) {
                best = static_cast<int>(length);
                bestDistance = distance;
                if (length >= static_cast<size_t>(niceLength) || length == limit) break;
            }
        }
        return {best, bestDistance};
    }

  private:
    const uint8_t* data_;
    size_t size_;
    std::vector<int32_t> head_, previous_;
};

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
    std::vector<uint8_t> out(zlibHeader.begin(), zlibHeader.end());
    BitWriter bits(out);
    MatchFinder matches(data, size);
    std::vector<DeflateSymbol> symbols;
    symbols.reserve(blockSymbols);
    size_t blockStart = 0;
    auto emit = [&](DeflateSymbol symbol, size_t end) {
        symbols.push_back(symbol);
        if (symbols.size() < blockSymbols) return;
        writeDeflateBlock(bits, symbols, data + blockStart, end - blockStart, false);
        symbols.clear();
        blockStart = end;
    };
    // Lazy matching: a match found at one position is taken only if the next position has
    // none longer; otherwise the byte goes as a literal and the longer match waits its turn.
    int previousLength = minMatch - 1;
    size_t previousDistance = 0;
    bool literalHeld = false;
    size_t at = 0;
    while (at < size) {
        matches.insert(at);
        int length = minMatch - 1;
        size_t distance = 0;
        if (previousLength < maxLazy) {
            std::tie(length, distance) =
                matches.longest(at, std::max(previousLength, minMatch - 1));
            if (length == minMatch && distance > tooFar) length = minMatch - 1;
        }
        if (previousLength >= minMatch && length <= previousLength) {
            size_t start = at - 1;
            size_t end = start + static_cast<size_t>(previousLength);
            emit({static_cast<uint16_t>(previousLength), static_cast<uint16_t>(previousDistance)},
                 end);
            for (size_t p = at + 1; p < end; ++p) matches.insert(p);
            at = end;
            literalHeld = false;
            previousLength = minMatch - 1;
            continue;
        }
        if (literalHeld) emit({data[at - 1], 0}, at);
        literalHeld = true;
        previousLength = length;
        previousDistance = distance;
        ++at;
    }
    if (literalHeld) symbols.push_back({data[size - 1], 0});
    writeDeflateBlock(bits, symbols, data + blockStart, size - blockStart, true);
    bits.flush();
    uint32_t check = adler32(data, size);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(check >> shift));
    return out;
}

}  // namespace qv::tool
