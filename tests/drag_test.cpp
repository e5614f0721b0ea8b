#include <gtest/gtest.h>

#include <string>

#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::Picture;

const std::string prompt = "Ziehen 1..256 <>";

// The prompt with the digits typed after it, as the entry shows them.
std::string typed(const std::string& digits) {
    return prompt + " " + digits;
}

int unchanged(const Picture& old, int x, int y) {
    return y == 0 ? 0 : old[x][y];
}

int wrap(int value, int size) {
    return (value % size + size) % size;
}

// Cell (x, y) after the whole picture of `width` columns moved by (dx, dy); rows 1..31 rotate
// vertically, all rows horizontally.
auto movedBy(int dx, int dy, int width = 256) {
    return [=](const Picture& old, int x, int y) {
        return y == 0 ? 0 : old[wrap(x - dx, width)][1 + wrap(y - 1 - dy, 31)];
    };
}

// The same within the block starting at column `first`; rows firstRow..31 rotate vertically.
auto blockMovedBy(int first, int dx, int dy, int firstRow = 1) {
    return [=](const Picture& old, int x, int y) {
        if (y == 0) return 0;
        if (x < first || x >= first + 32) return int(old[x][y]);
        int rows = 32 - firstRow;
        return int(old[first + wrap(x - first - dx, 32)][firstRow + wrap(y - firstRow - dy, rows)]);
    };
}

TEST(Drag, WholePicture) {
    const test::PictureCase cases[] = {
        {.keys = "z<Right>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = movedBy(1, 0),
         .message = ""},
        {.keys = "z0<Left>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = movedBy(-1, 0),
         .message = ""},
        {.keys = "z256<Right>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = ""},
        {.keys = "z31<Up>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = ""},
        {.keys = "z32<Up>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = movedBy(0, -1),
         .message = ""},
        {.keys = "z3<Down>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = movedBy(0, 3),
         .message = ""},
        {.keys = "z300<Left>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = movedBy(-44, 0),
         .message = ""},
        {.keys = "z65536<Right>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = movedBy(1, 0),
         .message = ""},  // wraps to 0, which means 1
        {.keys = "z100<Left>",
         .frame = 3,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = movedBy(-36, 0, 64),
         .message = ""},
        {.keys = "z70<Right>",
         .frame = 12,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = movedBy(6, 0, 64),
         .message = ""},
        {.keys = "z40<Down>",
         .frame = 9,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = movedBy(0, 9, 64),
         .message = ""},
        // With "/0" row 0 is written too, then emptied by the strip redraw.
        {.keys = "z1<Up>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = true,
         .expected = movedBy(0, -1),
         .message = ""},
        {.keys = "z2<Down>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = true,
         .expected = movedBy(0, 2),
         .message = ""},
        // An ordinary key ends the entry: nothing moves, the prompt stays, the key runs no
        // command of its own, and later digits are not part of the number.
        {.keys = "z5<Enter>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = typed("5")},
        {.keys = "z1h",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = typed("1")},
        {.keys = "z1<Esc>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = typed("1")},
        {.keys = "z1x5<Right>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = typed("1")},
        // The digits show as they are typed, before the entry ends.
        {.keys = "z12",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = typed("12")},
        // Any other extended key: nothing moves, the message line is cleared.
        {.keys = "z5<F1>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = ""},
        {.keys = "z5<Home>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = ""},
    };
    for (const test::PictureCase& c : cases) test::checkPictureCase(c);
}

TEST(Drag, CursorBlock) {
    const test::PictureCase cases[] = {
        {.keys = "Z40<Right>",
         .frame = -1,
         .cursorColumn = 40,
         .slashZero = false,
         .expected = blockMovedBy(32, 8, 0),
         .message = typed("40")},
        {.keys = "Z<Left>",
         .frame = 5,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = blockMovedBy(0, -1, 0),
         .message = prompt},
        {.keys = "Z3<Down>",
         .frame = -1,
         .cursorColumn = 100,
         .slashZero = false,
         .expected = blockMovedBy(96, 0, 3),
         .message = typed("3")},
        {.keys = "Z34<Up>",
         .frame = 14,
         .cursorColumn = 63,
         .slashZero = false,
         .expected = blockMovedBy(32, 0, -3),
         .message = typed("34")},
        {.keys = "Z31<Up>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = typed("31")},
        {.keys = "Z32<Left>",
         .frame = -1,
         .cursorColumn = 255,
         .slashZero = false,
         .expected = unchanged,
         .message = typed("32")},
        // With "/0": row 0 goes to row 31, row 1 to row 0, which the strip redraw empties.
        {.keys = "Z1<Up>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = true,
         .expected = blockMovedBy(0, 0, -1, 0),
         .message = typed("1")},
        {.keys = "Z5<Enter>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = typed("5")},
        {.keys = "Z5<F1>",
         .frame = -1,
         .cursorColumn = 0,
         .slashZero = false,
         .expected = unchanged,
         .message = typed("5")},
    };
    for (const test::PictureCase& c : cases) test::checkPictureCase(c);
}

}  // namespace
}  // namespace qv
