// Our deflate against zlib's inflate: every stream must give back its data exactly.
#include "batch/deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "batch/deflate_block.h"

namespace qv {
namespace {

// The buffer is one byte larger than the expected size, so empty data still gets room and a stream
// that yields a byte too many shows up as a longer result. uncompress takes the room in length and
// leaves the number of bytes written there.
std::vector<uint8_t> inflated(const std::vector<uint8_t>& stream, size_t size) {
    std::vector<uint8_t> out(size + 1);
    uLongf length = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size())),
              Z_OK);
    out.resize(length);
    return out;
}

TEST(Deflate, ZlibInflatesEveryKindOfData) {
    std::mt19937 random(5);
    // Sizes 0, 1 and 2 lie below deflate's shortest match of three bytes.
    std::vector<std::vector<uint8_t>> cases{{}, {7}, {1, 2}, std::vector<uint8_t>(100000, 0)};
    std::vector<uint8_t> noise(70000), rows, shades;
    for (auto& b : noise) b = static_cast<uint8_t>(random());
    // A picture's rows repeated further back than the window, and short runs of few values.
    for (int r = 0; r < 40; ++r) rows.insert(rows.end(), noise.begin(), noise.begin() + 2049);
    for (int i = 0; i < 200000; ++i) shades.push_back(static_cast<uint8_t>(random() % 4 * 0x55));
    cases.insert(cases.end(), {noise, rows, shades});
    for (const auto& data : cases) {
        std::vector<uint8_t> stream = tool::zlibCompress(data.data(), data.size());
        EXPECT_EQ(inflated(stream, data.size()), data) << data.size() << " bytes";
    }
    std::vector<uint8_t> zeros(100000, 0);
    // The round trip alone would also pass with data merely stored, so this bounds the size.
    EXPECT_LT(tool::zlibCompress(zeros.data(), zeros.size()).size(), 1000u);
}

// Counts that grow as the Fibonacci numbers make the deepest Huffman codes: they must be cut to
// the most bits deflate allows and still fill the code exactly (zlib's inflate takes no other).
TEST(Deflate, CodesCutToTheirMostBitsStayComplete) {
    const struct {
        std::vector<uint32_t> counts;
        int maxBits;
    } cases[] = {
        {.counts = {}, .maxBits = 15},
        {.counts = {0, 0, 5}, .maxBits = 15},
        {.counts = {}, .maxBits = 7},
        {.counts = {3, 3, 3, 3}, .maxBits = 15},
    };
    std::vector<uint32_t> fibonacci{1, 1};
    while (fibonacci.size() < 30) fibonacci.push_back(fibonacci.end()[-1] + fibonacci.end()[-2]);
    for (auto c : cases) {
        if (c.counts.empty()) c.counts = fibonacci;
        SCOPED_TRACE(c.counts.size());
        std::vector<int> lengths = tool::huffmanCodeLengths(c.counts, c.maxBits);
        ASSERT_EQ(lengths.size(), c.counts.size());
        uint64_t kraft = 0;
        int coded = 0;
        for (size_t s = 0; s < lengths.size(); ++s) {
            EXPECT_LE(lengths[s], c.maxBits);
            EXPECT_TRUE(lengths[s] > 0 || c.counts[s] == 0);
            if (lengths[s] > 0) kraft += uint64_t{1} << (c.maxBits - lengths[s]);
            coded += lengths[s] > 0;
        }
        EXPECT_EQ(kraft, uint64_t{1} << c.maxBits);
        EXPECT_GE(coded, 2);
    }
    // Unlimited, the rarest of 30 would take 29 bits.
    std::vector<int> lengths = tool::huffmanCodeLengths(fibonacci, 15);
    EXPECT_EQ(lengths.back(), 1);
    EXPECT_EQ(lengths.front(), 15);
}

TEST(Deflate, Adler32AsZlib) {
    std::vector<uint8_t> data(20000);
    // Starts at 255 and wraps: i = 1 gives 286, kept as 30.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31 + 255);
    EXPECT_EQ(tool::adler32(data.data(), data.size()),
              adler32(1, data.data(), static_cast<uInt>(data.size())));
}

}  // namespace
}  // namespace qv
