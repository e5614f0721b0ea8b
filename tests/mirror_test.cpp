/*
 * Drives the mirror, inversion and shade permutation keys through tables of cases, then tests the
 * key-to-map conversion on its own. A case gives keys, frame, cursor column and the slashZero
 * flag, plus a function that works out the expected shade of cell (x, y) from the picture before
 * the keys. The first three tests hand their cases to test::checkPictureCase; the last calls
 * shadeMapFromKeys directly.
 */
#include <gtest/gtest.h>

#include "ops/shade_swap.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::Picture;

// Row 0 is expected to be empty even when the keys change nothing, so the old picture alone cannot
// serve as the expectation.
int unchanged(const Picture& old, int x, int y) {
    return y == 0 ? 0 : old[x][y];
}
// Shades run from 0 to 3, so 3 - s swaps 0 with 3 and 1 with 2. The permutation 4321 is the same
// map.
int inverted(const Picture& old, int x, int y) {
    return y == 0 ? 0 : 3 - old[x][y];
}

const char* const swapPrompt = "Wechsel a b c d";

// Each pair must cancel out, in the whole picture (frame -1) and in frame 5. Cursor column 40 puts
// the upper-case block at columns 32..63.
TEST(Mirror, TwiceGivesThePictureBack) {
    // The two permutations are inverses: 2341 sends shade 0 to 1 and 3 to 0, and 4123 sends 1 back
    // to 0 and 0 back to 3.
    for (const char* keys : {"hh", "HH", "vv", "VV", "rr", "RR", "w2341w4123"})
        for (int frame : {-1, 5}) test::checkPictureCase({keys, frame, 40, false, unchanged, ""});
}

// Lower-case keys act on the whole area, 256 columns or the 64 of a frame; upper-case ones on the
// block of 32 columns that holds the cursor. Column x takes the old column first + last - x. Rows
// mirror as 32 - y, since row 0 takes no part: 1 swaps with 31 and 16 stays.
TEST(Mirror, MovesCellsWithinTheArea) {
    const test::PictureCase cases[] = {
        {.keys = "h",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = [](const Picture& o, int x, int y) { return y ? o[255 - x][y] : 0; },
         .message = ""},
        {.keys = "h",
         .frame = 2,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = [](const Picture& o, int x, int y) { return y ? o[63 - x][y] : 0; },
         .message = ""},
        {.keys = "H",
         .frame = -1,
         .cursorColumn = 70,
         .slashZero = false,
         .expected =
             [](const Picture& o, int x, int y) {
                 // Cursor column 70 lies in block 64..95, and 64 + 95 = 159, so column 64 takes
                 // old column 95; columns outside keep their shade.
                 return y == 0 ? 0 : x >= 64 && x <= 95 ? o[159 - x][y] : o[x][y];
             },
         .message = ""},
        {.keys = "H",
         .frame = 13,
         .cursorColumn = 33,
         .slashZero = false,
         .expected = [](const Picture& o, int x,
                        int y) { return y == 0    ? 0
                                        : x >= 32 ? o[95 - x][y]
                                                  : o[x][y]; },
         .message = ""},
        {.keys = "v",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = [](const Picture& o, int x, int y) { return y ? o[x][32 - y] : 0; },
         .message = ""},
        {.keys = "v",
         .frame = 7,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = [](const Picture& o, int x, int y) { return y ? o[x][32 - y] : 0; },
         .message = ""},
        // All 32 rows; old row 31 arrives in row 0, which the strip redraw then empties.
        {.keys = "v",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = true,
         .expected = [](const Picture& o, int x, int y) { return y ? o[x][31 - y] : 0; },
         .message = ""},
        {.keys = "V",
         .frame = -1,
         .cursorColumn = 200,
         .slashZero = false,
         .expected =
             [](const Picture& o, int x, int y) {
                 return y == 0 ? 0 : x >= 192 && x <= 223 ? o[x][32 - y] : o[x][y];
             },
         .message = ""},
        {.keys = "r",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = inverted,
         .message = ""},
        {.keys = "r",
         .frame = 15,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = inverted,
         .message = ""},
        {.keys = "r",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = true,
         .expected = inverted,
         .message = ""},
        {.keys = "R",
         .frame = -1,
         .cursorColumn = 250,
         .slashZero = false,
         .expected = [](const Picture& o, int x,
                        int y) { return y == 0     ? 0
                                        : x >= 224 ? 3 - o[x][y]
                                                   : o[x][y]; },
         .message = ""},
    };
    for (const test::PictureCase& c : cases) test::checkPictureCase(c);
}

// The digit in place k, counted from 0, names the new shade of old shade k, with 1 standing for
// shade 0. A repeated digit or one outside 1..4 leaves the picture alone and the prompt as the
// message.
TEST(ShadeSwap, PermutationRewritesTheWholePicture) {
    auto swap01 = [](const Picture& o, int x, int y) {
        int s = o[x][y];
        return y == 0 ? 0 : s == 0 ? 1 : s == 1 ? 0 : s;
    };
    // The result of a plain v. Seeing it proves that the four places were already full and that
    // the v ran as a command of its own.
    auto mirrored = [](const Picture& o, int x, int y) { return y ? o[x][32 - y] : 0; };
    const test::PictureCase cases[] = {
        {.keys = "w1234",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = ""},
        {.keys = "w4321",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = inverted,
         .message = ""},
        {.keys = "w2134",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = swap01,
         .message = ""},
        {.keys = "w2134",
         .frame = 10,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = swap01,
         .message = ""},
        {.keys = "W4321",
         .frame = -1,
         .cursorColumn = 100,
         .slashZero = false,
         .expected = inverted,
         .message = ""},  // the whole picture, not the block
        {.keys = "w1123",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = swapPrompt},
        {.keys = "w5123",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = swapPrompt},
        {.keys = "w0234",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = swapPrompt},
        {.keys = "w12<Enter>3",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = swapPrompt},
        {.keys = "w123<Esc>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = swapPrompt},
        // An extended key fills two places; the key after it reaches the main loop.
        {.keys = "w12<F1>v",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = mirrored,
         .message = ""},
        {.keys = "w<Right>12v",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = mirrored,
         .message = ""},
        // The fourth place takes the 0: its scan code (here that of "h") is dropped too.
        {.keys = "w123<scan 104>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = swapPrompt},
    };
    for (const test::PictureCase& c : cases) test::checkPictureCase(c);
}

// Tries all 6 * 6 * 6 * 6 = 1296 inputs from '0' to '5'. Both ends lie just outside the valid
// 1..4, so a bound that is off by one shows.
TEST(ShadeSwap, AcceptsExactlyThePermutations) {
    for (int a = '0'; a <= '5'; ++a)
        for (int b = '0'; b <= '5'; ++b)
            for (int c = '0'; c <= '5'; ++c)
                for (int d = '0'; d <= '5'; ++d) {
                    std::array<uint8_t, 4> codes = {uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d)};
                    std::array<int, 6> seen{};
                    for (uint8_t code : codes) ++seen[code - '0'];
                    // Four codes that hit 1, 2, 3 and 4 once each leave none for 0 or 5. For 1123
                    // seen[1] is 2 and seen[4] is 0, hence no permutation.
                    bool permutation = seen[1] == 1 && seen[2] == 1 && seen[3] == 1 && seen[4] == 1;
                    ShadeMap map{};
                    ASSERT_EQ(shadeMapFromKeys(codes, map), permutation)
                        << char(a) << char(b) << char(c) << char(d);
                    // Only accepted input has its map checked; what a rejected call leaves in it
                    // is not fixed here. For 2341 the map is 1, 2, 3, 0.
                    for (int k = 0; permutation && k < 4; ++k) ASSERT_EQ(map[k], codes[k] - '1');
                }
}

}  // namespace
}  // namespace qv
