#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "support/headless_run.h"

namespace qv::test {

// Rows firstRow..31 of every plane filled with random shades; row 0 left as it is.
void fillRandom(PictureStore& store, uint32_t seed, int firstRow = 1);

// Window origin and cursor set directly, as if the user had walked there.
void place(Editor& editor, int windowColumn, int windowRow, int cursorColumn, int cursorRow);
// The cursor on picture cell (x, y), with a window that the invariants allow.
void placeCursor(Editor& editor, int x, int y);

// The text drawn in `colour` at (x, y), read back glyph by glyph through the screen font;
// blank cells read as spaces, trailing blanks are dropped, unknown shapes read as "?".
std::string screenText(const Display& display, int x, int y, int colour, int length);
std::string messageLine(const Run& run);
std::string messageText(const Display& display);
std::string labelNumber(const Run& run);
std::string labelWord(const Run& run);

// Runs the rest of the script, checking the invariants after every key; "" when they held.
std::string passChecked(Run& run);

// The current picture's cells, [column][row].
using Picture = std::array<std::array<int, PictureStore::rows>, PictureStore::columns>;
Picture currentPicture(const Editor& editor);

// Keys run on a random picture (frame -1: logo mode), cursor on the given picture column;
// the current picture must then match `expected` of the old one, the rest of the store
// must stay, and the message line must show `message`.
struct PictureCase {
    std::string keys;
    int frame;
    int cursorColumn;
    bool slashZero;
    std::function<int(const Picture& old, int x, int y)> expected;
    std::string message;
};
void checkPictureCase(const PictureCase& c);

}  // namespace qv::test
