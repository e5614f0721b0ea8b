#pragma once
#include <cstdint>
#include <string>

#include "support/headless_run.h"

namespace qv::test {

// Rows firstRow..31 of every plane filled with random shades; row 0 left as it is.
void fillRandom(PictureStore& store, uint32_t seed, int firstRow = 1);

// Window origin and cursor set directly, as if the user had walked there.
void place(Editor& editor, int windowColumn, int windowRow, int cursorColumn, int cursorRow);

// The text drawn in `colour` at (x, y), read back glyph by glyph through the screen font;
// blank cells read as spaces, trailing blanks are dropped, unknown shapes read as "?".
std::string screenText(const Display& display, int x, int y, int colour, int length);
std::string messageLine(const Run& run);
std::string labelNumber(const Run& run);
std::string labelWord(const Run& run);

// Runs the rest of the script, checking the invariants after every key; "" when they held.
std::string passChecked(Run& run);

}  // namespace qv::test
