// Deflate's blocks (RFC 1951, 3.2): Huffman codes fitted to each block's symbols.
#include "batch/deflate_block.h"

#include <algorithm>
#include <array>
#include <queue>

namespace qv::tool {
namespace {

constexpr int literalCodes = 286, distanceCodes = 30, lengthCodes = 19;
constexpr int maxCodeBits = 15, maxLengthCodeBits = 7;
constexpr int endOfBlock = 256;
constexpr size_t maxStored = 65535;
constexpr int storedType = 0, fixedType = 1, dynamicType = 2;
constexpr int repeatPrevious = 16, repeatZeros = 17, repeatManyZeros = 18;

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
// The order in which a dynamic block's header gives the code lengths' own code.
constexpr std::array<int, lengthCodes> lengthCodeOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                       11, 4,  12, 3, 13, 2, 14, 1, 15};

// Finds the last base not above the length: 20 falls in the group starting at 19, index 12, so its
// symbol is 269 and two extra bits hold 20 - 19 = 1. 258 has an entry of its own without extra
// bits. Lengths start at 3; a smaller one would give -1.
int lengthCode(int length) {
    return static_cast<int>(std::upper_bound(lengthBase.begin(), lengthBase.end(), length) -
                            lengthBase.begin()) -
           1;
}

// The same search for distances from 1 up: 10 falls in the group starting at 9, code 6, with two
// extra bits holding 1.
int distanceCode(int distance) {
    return static_cast<int>(std::upper_bound(distanceBase.begin(), distanceBase.end(), distance) -
                            distanceBase.begin()) -
           1;
}

}  // namespace

// Builds a Huffman tree from the counts, caps its depths at maxBits and repairs the lengths until
// the code is exactly full. Symbols left out get length 0. counts needs at least two entries, and
// no more symbols in use than 2 to the power maxBits.
std::vector<int> huffmanCodeLengths(const std::vector<uint32_t>& counts, int maxBits) {
    const size_t n = counts.size();
    std::vector<uint64_t> weight(counts.begin(), counts.end());
    size_t used = static_cast<size_t>(
        std::count_if(weight.begin(), weight.end(), [](uint64_t w) { return w > 0; }));
    // A complete code needs two symbols, so with fewer in use the first idle ones get weight 1:
    // counts 5, 0, 0 yield lengths 1, 1, 0.
    for (size_t s = 0; used < 2 && s < n; ++s)
        if (weight[s] == 0) {
            weight[s] = 1;
            ++used;
        }
    using Node = std::pair<uint64_t, size_t>;  // weight, number
    // Smallest weight first, and the lower number on a tie, so the same counts give the same tree.
    std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
    std::vector<size_t> parent(n, 0);
    for (size_t s = 0; s < n; ++s)
        if (weight[s] > 0) queue.emplace(weight[s], s);
    while (queue.size() > 1) {
        Node a = queue.top();
        queue.pop();
        Node b = queue.top();
        queue.pop();
        size_t inner = parent.size();
        parent.push_back(0);
        parent[a.second] = parent[b.second] = inner;
        queue.emplace(a.first + b.first, inner);
    }
    // Inner nodes are numbered after their children: depths from the root down.
    std::vector<int> depth(parent.size(), 0);
    // The root is last and has depth 0; going down, a node's parent already has its depth. Counts
    // 1, 1, 2, 4 give lengths 3, 3, 2, 1.
    for (size_t i = parent.size() - 1; i-- > n;) depth[i] = depth[parent[i]] + 1;
    std::vector<int> lengths(n, 0);
    for (size_t s = 0; s < n; ++s)
        if (weight[s] > 0) lengths[s] = std::min(depth[parent[s]] + 1, maxBits);
    // Cutting codes to `maxBits` oversubscribes the code: lengthen the longest ones still
    // shorter than that, the rarest first, until it fits again.
    auto kraft = [&] {
        // A code of length l takes 2^(maxBits - l) of 2^maxBits places. A sum above that is no
        // prefix code; one below leaves bit patterns without a symbol.
        uint64_t sum = 0;
        for (int l : lengths)
            if (l > 0) sum += uint64_t{1} << (maxBits - l);
        return sum;
    };
    const uint64_t full = uint64_t{1} << maxBits;
    for (uint64_t sum = kraft(); sum > full;) {
        // Lengths 3, 3, 2, 1 cut to 2 bits become 2, 2, 2, 1 and take 5 of 4 places; the code of
        // length 1 grows to 2 and the sum is 4.
        size_t pick = n;
        for (size_t s = 0; s < n; ++s) {
            if (lengths[s] == 0 || lengths[s] >= maxBits) continue;
            if (pick == n || lengths[s] > lengths[pick] ||
                (lengths[s] == lengths[pick] && weight[s] < weight[pick]))
                pick = s;
        }
        // One more bit halves the code's share, so half of it is given back.
        sum -= uint64_t{1} << (maxBits - lengths[pick] - 1);
        ++lengths[pick];
    }
    // That may leave room, and decoders take only complete codes: shorten the longest codes,
    // the most frequent first, to fill it. The room is a multiple of the longest code's share.
    for (uint64_t sum = kraft(); sum < full;) {
        size_t pick = n;
        for (size_t s = 0; s < n; ++s) {
            if (lengths[s] <= 1 || (uint64_t{1} << (maxBits - lengths[s])) > full - sum) continue;
            if (pick == n || lengths[s] > lengths[pick] ||
                (lengths[s] == lengths[pick] && weight[s] > weight[pick]))
                pick = s;
        }
        // One bit less doubles the share, so the sum grows by the old share.
        sum += uint64_t{1} << (maxBits - lengths[pick]);
        --lengths[pick];
    }
    return lengths;
}

namespace {

// The canonical codes of the lengths (RFC 1951, 3.2.2).
std::vector<uint32_t> canonicalCodes(const std::vector<int>& lengths) {
    std::array<uint32_t, maxCodeBits + 2> perLength{}, next{};
    for (int l : lengths) ++perLength[static_cast<size_t>(l)];
    // Unused symbols take no code, so their count must not shift the first codes.
    perLength[0] = 0;
    uint32_t code = 0;
    for (size_t bits = 1; bits <= maxCodeBits; ++bits) {
        // The first code of each length follows the last shorter one, with a zero appended:
        // lengths 3, 3, 2, 1 give 110, 111, 10 and 0.
        code = (code + perLength[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<uint32_t> codes(lengths.size(), 0);
    for (size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] > 0) codes[s] = next[static_cast<size_t>(lengths[s])]++;
    return codes;
}

struct Code {
    std::vector<int> lengths;
    std::vector<uint32_t> codes;
};

Code codeOf(std::vector<int> lengths) {
    std::vector<uint32_t> codes = canonicalCodes(lengths);
    return {std::move(lengths), std::move(codes)};
}

Code fixedLiteralCode() {
    // All 288 symbols take part although 286 and 287 are not sent: without them the 9-bit codes
    // would start at 396 instead of 400 and no longer match the ones decoders have built in.
    std::vector<int> lengths(288, 8);
    std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
    std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
    return codeOf(lengths);
}

// A dynamic block's code lengths, run-length coded: each entry a symbol of the code-length
// alphabet and the value of its extra bits.
struct LengthRun {
    int symbol, extra;
};

std::vector<LengthRun> runsOf(const std::vector<int>& lengths) {
    std::vector<LengthRun> runs;
    size_t i = 0;
    while (i < lengths.size()) {
        int l = lengths[i];
        size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == l) ++run;
        i += run;
        if (l == 0) {
            // One symbol covers at most 138 zeros: 140 zeros become one such run, extra value 127,
            // and two plain zeros.
            while (run >= 11) {
                size_t take = std::min<size_t>(run, 138);
                runs.push_back({repeatManyZeros, static_cast<int>(take - 11)});
                run -= take;
            }
            if (run >= 3) {
                runs.push_back({repeatZeros, static_cast<int>(run - 3)});
                run = 0;
            }
        } else {
            // The repeat symbol copies the length before it, so the value itself goes out first:
            // seven 8s become an 8 and a repeat of 6, extra value 3.
            runs.push_back({l, 0});
            --run;
            while (run >= 3) {
                size_t take = std::min<size_t>(run, 6);
                runs.push_back({repeatPrevious, static_cast<int>(take - 3)});
                run -= take;
            }
        }
        for (; run > 0; --run) runs.push_back({l, 0});
    }
    return runs;
}

int runExtraBits(int symbol) {
    return symbol == repeatPrevious    ? 2
           : symbol == repeatZeros     ? 3
           : symbol == repeatManyZeros ? 7
                                       : 0;
}

struct Counts {
    std::vector<uint32_t> literals = std::vector<uint32_t>(literalCodes, 0);
    std::vector<uint32_t> distances = std::vector<uint32_t>(distanceCodes, 0);
};

Counts countSymbols(const std::vector<DeflateSymbol>& symbols) {
    Counts counts;
    for (const DeflateSymbol& s : symbols) {
        if (s.distance == 0) {
            ++counts.literals[s.length];
        } else {
            ++counts.literals[static_cast<size_t>(257 + lengthCode(s.length))];
            ++counts.distances[static_cast<size_t>(distanceCode(s.distance))];
        }
    }
    // Each block ends with one end mark, so it has a code and literalsSent stays at 257 or more.
    ++counts.literals[endOfBlock];
    return counts;
}

// The bits of the symbols in these codes, extra bits included.
uint64_t symbolBits(const Counts& counts, const Code& literal, const Code& distance) {
    uint64_t bits = 0;
    for (size_t s = 0; s < counts.literals.size(); ++s) {
        uint64_t extra = s > 256 ? static_cast<uint64_t>(lengthExtra[s - 257]) : 0;
        bits += counts.literals[s] * (static_cast<uint64_t>(literal.lengths[s]) + extra);
    }
    for (size_t s = 0; s < counts.distances.size(); ++s)
        bits += counts.distances[s] * static_cast<uint64_t>(distance.lengths[s] + distanceExtra[s]);
    return bits;
}

// The format fixes the order: length code, its extra bits, distance code, its extra bits, and the
// end mark after the last symbol.
void putSymbols(BitWriter& bits, const std::vector<DeflateSymbol>& symbols, const Code& literal,
                const Code& distance) {
    for (const DeflateSymbol& s : symbols) {
        if (s.distance == 0) {
            bits.code(literal.codes[s.length], literal.lengths[s.length]);
            continue;
        }
        int l = lengthCode(s.length);
        size_t ls = static_cast<size_t>(257 + l);
        bits.code(literal.codes[ls], literal.lengths[ls]);
        bits.put(static_cast<uint32_t>(s.length - lengthBase[static_cast<size_t>(l)]),
                 lengthExtra[static_cast<size_t>(l)]);
        auto d = static_cast<size_t>(distanceCode(s.distance));
        bits.code(distance.codes[d], distance.lengths[d]);
        bits.put(static_cast<uint32_t>(s.distance - distanceBase[d]), distanceExtra[d]);
    }
    bits.code(literal.codes[endOfBlock], literal.lengths[endOfBlock]);
}

struct DynamicHeader {
    Code literal, distance, lengthCode;
    std::vector<LengthRun> runs;
    size_t literalsSent, distancesSent, lengthCodesSent;
    uint64_t bits;
};

DynamicHeader dynamicHeader(const Counts& counts) {
    DynamicHeader h{codeOf(huffmanCodeLengths(counts.literals, maxCodeBits)),
                    codeOf(huffmanCodeLengths(counts.distances, maxCodeBits)),
                    {},
                    {},
                    literalCodes,
                    distanceCodes,
                    lengthCodes,
                    0};
    while (h.literalsSent > 257 && h.literal.lengths[h.literalsSent - 1] == 0) --h.literalsSent;
    while (h.distancesSent > 1 && h.distance.lengths[h.distancesSent - 1] == 0) --h.distancesSent;
    // Both lists are coded as one sequence, so a run may cross from the literal lengths into the
    // distance lengths.
    std::vector<int> all(h.literal.lengths.begin(),
                         h.literal.lengths.begin() + static_cast<ptrdiff_t>(h.literalsSent));
    all.insert(all.end(), h.distance.lengths.begin(),
               h.distance.lengths.begin() + static_cast<ptrdiff_t>(h.distancesSent));
    h.runs = runsOf(all);
    std::vector<uint32_t> runCounts(lengthCodes, 0);
    for (const LengthRun& r : h.runs) ++runCounts[static_cast<size_t>(r.symbol)];
    h.lengthCode = codeOf(huffmanCodeLengths(runCounts, maxLengthCodeBits));
    while (h.lengthCodesSent > 4 &&
           h.lengthCode.lengths[static_cast<size_t>(lengthCodeOrder[h.lengthCodesSent - 1])] == 0)
        --h.lengthCodesSent;
    // The block's last flag and type, 3 bits, are not counted here; writeDeflateBlock allows for
    // them.
    h.bits = 5 + 5 + 4 + 3 * h.lengthCodesSent;
    for (const LengthRun& r : h.runs)
        h.bits += static_cast<uint64_t>(h.lengthCode.lengths[static_cast<size_t>(r.symbol)] +
                                        runExtraBits(r.symbol));
    return h;
}

void putDynamicHeader(BitWriter& bits, const DynamicHeader& h) {
    // The fields hold the excess over 257, 1 and 4, which is why dynamicHeader stops trimming at
    // those counts.
    bits.put(static_cast<uint32_t>(h.literalsSent - 257), 5);
    bits.put(static_cast<uint32_t>(h.distancesSent - 1), 5);
    bits.put(static_cast<uint32_t>(h.lengthCodesSent - 4), 4);
    for (size_t i = 0; i < h.lengthCodesSent; ++i)
        bits.put(
            static_cast<uint32_t>(h.lengthCode.lengths[static_cast<size_t>(lengthCodeOrder[i])]),
            3);
    for (const LengthRun& r : h.runs) {
        auto s = static_cast<size_t>(r.symbol);
        bits.code(h.lengthCode.codes[s], h.lengthCode.lengths[s]);
        bits.put(static_cast<uint32_t>(r.extra), runExtraBits(r.symbol));
    }
}

void putStored(BitWriter& bits, const uint8_t* data, size_t size, bool last) {
    // Runs at least once, so empty data still gives a block. 70000 bytes go as 65535 and 4465, and
    // only the second may carry the last flag.
    do {
        size_t n = std::min(size, maxStored);
        size -= n;
        bits.put(last && size == 0 ? 1 : 0, 1);
        bits.put(storedType, 2);
        // A stored block's length field must start on a byte boundary; its complement follows as a
        // check for the decoder.
        bits.flush();
        bits.put(static_cast<uint32_t>(n), 16);
        bits.put(static_cast<uint32_t>(~n & 0xFFFF), 16);
        for (size_t i = 0; i < n; ++i) bits.put(data[i], 8);
        data += n;
    } while (size > 0);
}

}  // namespace

void BitWriter::put(uint32_t value, int count) {
    // New bits go in above those waiting. value must have no bits set beyond count, or they would
    // corrupt what follows; with up to 7 bits waiting, a count over 25 could lose its top bits.
    buffer_ |= value << filled_;
    filled_ += count;
    while (filled_ >= 8) {
        out_.push_back(static_cast<uint8_t>(buffer_));
        buffer_ >>= 8;
        filled_ -= 8;
    }
}

void BitWriter::code(uint32_t code, int length) {
    uint32_t reversed = 0;
    // Huffman codes go out highest bit first while put sends the lowest first, so 110 is turned
    // into 011.
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    put(reversed, length);
}

void BitWriter::flush() {
    // Pads the last byte with zero bits; on a byte boundary nothing is added.
    if (filled_ > 0) out_.push_back(static_cast<uint8_t>(buffer_));
    buffer_ = 0;
    filled_ = 0;
}

// Prices the block in three forms and writes the cheapest. symbols must spell out exactly the size
// bytes at data, as a stored block is written from the bytes and the others from the symbols. A
// coded block can end mid-byte and the next continues there, so the caller flushes only after the
// last.
void writeDeflateBlock(BitWriter& bits, const std::vector<DeflateSymbol>& symbols,
                       const uint8_t* data, size_t size, bool last) {
    static const Code fixedLiteral = fixedLiteralCode();
    static const Code fixedDistance = codeOf(std::vector<int>(distanceCodes, 5));
    const Counts counts = countSymbols(symbols);
    const DynamicHeader dynamic = dynamicHeader(counts);
    const uint64_t dynamicBits =
        dynamic.bits + symbolBits(counts, dynamic.literal, dynamic.distance);
    const uint64_t fixedBits = symbolBits(counts, fixedLiteral, fixedDistance);
    // Within a byte of padding, and 4 bytes of length a block of 65535.
    const uint64_t storedBits = (size + 5 * (size / maxStored + 1)) * 8;
    // The 3 is the coded forms' flag and type, left out of their totals: 100 bytes cost 840 bits
    // stored, which wins once the codes need 838 or more.
    if (storedBits < std::min(dynamicBits, fixedBits) + 3) {
        putStored(bits, data, size, last);
        return;
    }
    bits.put(last ? 1 : 0, 1);
    if (fixedBits <= dynamicBits) {
        bits.put(fixedType, 2);
        putSymbols(bits, symbols, fixedLiteral, fixedDistance);
    } else {
        bits.put(dynamicType, 2);
        putDynamicHeader(bits, dynamic);
        putSymbols(bits, symbols, dynamic.literal, dynamic.distance);
    }
}

}  // namespace qv::tool
