#include <gtest/gtest.h>

#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::Picture;

const char* const prompt = "Ziehen 1..256 <>";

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
        {"z<Right>", -1, 0, false, movedBy(1, 0), ""},
        {"z0<Left>", -1, 0, false, movedBy(-1, 0), ""},
        {"z256<Right>", -1, 0, false, unchanged, ""},
        {"z31<Up>", -1, 0, false, unchanged, ""},
        {"z32<Up>", -1, 0, false, movedBy(0, -1), ""},
        {"z3<Down>", -1, 0, false, movedBy(0, 3), ""},
        {"z300<Left>", -1, 0, false, movedBy(-44, 0), ""},
        {"z65536<Right>", -1, 0, false, movedBy(1, 0), ""},  // wraps to 0, which means 1
        {"z100<Left>", 3, 0, false, movedBy(-36, 0, 64), ""},
        {"z70<Right>", 12, 0, false, movedBy(6, 0, 64), ""},
        {"z40<Down>", 9, 0, false, movedBy(0, 9, 64), ""},
        // With "/0" row 0 is written too, then emptied by the strip redraw.
        {"z1<Up>", -1, 0, true, movedBy(0, -1), ""},
        {"z2<Down>", -1, 0, true, movedBy(0, 2), ""},
        // An ordinary key ends the entry: nothing moves, the prompt stays, the key runs no
        // command of its own, and later digits are not part of the number.
        {"z5<Enter>", -1, 0, false, unchanged, prompt},
        {"z1h", -1, 0, false, unchanged, prompt},
        {"z1<Esc>", -1, 0, false, unchanged, prompt},
        {"z1x5<Right>", -1, 0, false, unchanged, prompt},
        // Any other extended key: nothing moves, the message line is cleared.
        {"z5<F1>", -1, 0, false, unchanged, ""},
        {"z5<Home>", -1, 0, false, unchanged, ""},
    };
    for (const test::PictureCase& c : cases) test::checkPictureCase(c);
}

TEST(Drag, CursorBlock) {
    const test::PictureCase cases[] = {
        {"Z40<Right>", -1, 40, false, blockMovedBy(32, 8, 0), prompt},
        {"Z<Left>", 5, 0, false, blockMovedBy(0, -1, 0), prompt},
        {"Z3<Down>", -1, 100, false, blockMovedBy(96, 0, 3), prompt},
        {"Z34<Up>", 14, 63, false, blockMovedBy(32, 0, -3), prompt},
        {"Z31<Up>", -1, 0, false, unchanged, prompt},
        {"Z32<Left>", -1, 255, false, unchanged, prompt},
        // With "/0": row 0 goes to row 31, row 1 to row 0, which the strip redraw empties.
        {"Z1<Up>", -1, 0, true, blockMovedBy(0, 0, -1, 0), prompt},
        {"Z5<Enter>", -1, 0, false, unchanged, prompt},
        {"Z5<F1>", -1, 0, false, unchanged, prompt},
    };
    for (const test::PictureCase& c : cases) test::checkPictureCase(c);
}

}  // namespace
}  // namespace qv
