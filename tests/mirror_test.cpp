/*
 * Presses the mirror, inversion and shade swap keys and states each expected picture as a function
 * from the old picture and a cell (x, y) to a shade. The case tables pair such a function with the
 * keys and the expected message, so a case speaks for the cells that must stay as well as for
 * those that change. Row 0 is expected empty in all of them. The last test leaves the keyboard out
 * and calls shadeMapFromKeys directly.
 */
#include <gtest/gtest.h>

#include "ops/shade_swap.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::Picture;

int unchanged(const Picture& old, int x, int y) {
    return y == 0 ? 0 : old[x][y];
}
// Shades run from 0 to 3, so 3 - s exchanges 0 with 3 and 1 with 2.
int inverted(const Picture& old, int x, int y) {
    return y == 0 ? 0 : 3 - old[x][y];
}

const char* const swapPrompt = "Wechsel a b c d";

TEST(Mirror, TwiceGivesThePictureBack) {
    // A cycle of four shades is not its own inverse, so the last entry needs two different swaps:
    // w2341 turns shade 0 into 1, and w4123 turns 1 back into 0.
    for (const char* keys : {"hh", "HH", "vv", "VV", "rr", "RR", "w2341w4123"})
        for (int frame : {-1, 5}) test::checkPictureCase({keys, frame, 40, false, unchanged, ""});
}

TEST(Mirror, MovesCellsWithinTheArea) {
    // Frame -1 means logo mode with 256 columns, other values a film frame with 64, hence 255 - x
    // and 63 - x. The number after it is a picture column; the capital letters change the aligned
    // block of 32 columns that holds it, so 70 selects columns 64 to 95.
    const test::PictureCase cases[] = {
        {"h", -1, 0, false, [](const Picture& o, int x, int y) { return y ? o[255 - x][y] : 0; },
         ""},
        {"h", 2, 0, false, [](const Picture& o, int x, int y) { return y ? o[63 - x][y] : 0; }, ""},
        {"H", -1, 70, false,
         [](const Picture& o, int x, int y) {
             // The block's first and last column add up to 159: column 64 takes the old column 95.
             return y == 0 ? 0 : x >= 64 && x <= 95 ? o[159 - x][y] : o[x][y];
         },
         ""},
        {"H", 13, 33, false,
         [](const Picture& o, int x, int y) {
             // No upper bound is needed, as a frame ends at column 63.
             return y == 0 ? 0 : x >= 32 ? o[95 - x][y] : o[x][y];
         },
         ""},
        {"v", -1, 0, false, [](const Picture& o, int x, int y) { return y ? o[x][32 - y] : 0; },
         ""},
        {"v", 7, 0, false, [](const Picture& o, int x, int y) { return y ? o[x][32 - y] : 0; }, ""},
        // All 32 rows; old row 31 arrives in row 0, which the strip redraw then empties.
        {"v", -1, 0, true, [](const Picture& o, int x, int y) { return y ? o[x][31 - y] : 0; }, ""},
        {"V", -1, 200, false,
         [](const Picture& o, int x, int y) {
             return y == 0 ? 0 : x >= 192 && x <= 223 ? o[x][32 - y] : o[x][y];
         },
         ""},
        {"r", -1, 0, false, inverted, ""},
        {"r", 15, 0, false, inverted, ""},
        {"r", -1, 0, true, inverted, ""},
        {"R", -1, 250, false,
         [](const Picture& o, int x, int y) {
             return y == 0 ? 0 : x >= 224 ? 3 - o[x][y] : o[x][y];
         },
         ""},
    };
    for (const test::PictureCase& c : cases) test::checkPictureCase(c);
}

TEST(ShadeSwap, PermutationRewritesTheWholePicture) {
    auto swap01 = [](const Picture& o, int x, int y) {
        int s = o[x][y];
        return y == 0 ? 0 : s == 0 ? 1 : s == 1 ? 0 : s;
    };
    // What v does alone: it shows both that the swap changed nothing and that v ran as a command.
    auto mirrored = [](const Picture& o, int x, int y) { return y ? o[x][32 - y] : 0; };
    const test::PictureCase cases[] = {
        {"w1234", -1, 0, false, unchanged, ""},
        {"w4321", -1, 0, false, inverted, ""},
        {"w2134", -1, 0, false, swap01, ""},
        {"w2134", 10, 0, false, swap01, ""},
        {"W4321", -1, 100, false, inverted, ""},  // the whole picture, not the block
        {"w1123", -1, 0, false, unchanged, swapPrompt},
        {"w5123", -1, 0, false, unchanged, swapPrompt},
        {"w0234", -1, 0, false, unchanged, swapPrompt},
        {"w12<Enter>3", -1, 0, false, unchanged, swapPrompt},
        {"w123<Esc>", -1, 0, false, unchanged, swapPrompt},
        // An extended key fills two places; the key after it reaches the main loop.
        {"w12<F1>v", -1, 0, false, mirrored, ""},
        {"w<Right>12v", -1, 0, false, mirrored, ""},
        // The fourth place takes the 0: its scan code (here that of "h") is dropped too.
        {"w123<scan 104>", -1, 0, false, unchanged, swapPrompt},
    };
    for (const test::PictureCase& c : cases) test::checkPictureCase(c);
}

TEST(ShadeSwap, AcceptsExactlyThePermutations) {
    for (int a = '0'; a <= '5'; ++a)
        for (int b = '0'; b <= '5'; ++b)
            for (int c = '0'; c <= '5'; ++c)
                for (int d = '0'; d <= '5'; ++d) {
                    std::array<uint8_t, 4> codes = {uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)};
                    // One counter for each digit tried, 0 to 5, so the index below stays in range.
                    std::array<int, 6> seen{};
                    for (uint8_t code : codes) ++seen[code - '0'];
                    bool permutation = seen[1] == 1 && seen[2] == 1 && seen[3] == 1 && seen[4] == 1;
                    ShadeMap map{};
                    ASSERT_EQ(shadeMapFromKeys(codes, map), permutation)
                        << char(a) << char(b) << char(c) << char(d);
                    // Key k names the new shade of old shade k, counted from 1: 2341 gives the map
                    // 1, 2, 3, 0. For refused keys the map is not looked at.
                    for (int k = 0; permutation && k < 4; ++k) ASSERT_EQ(map[k], codes[k] - '1');
                }
}

}  // namespace
}  // namespace qv
