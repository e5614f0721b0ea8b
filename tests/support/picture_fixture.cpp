/*
 * Sets up pictures for tests, reads the screen back as text and checks a key script's effect on a
 * picture cell by cell. Text is recovered from the display's pixels by matching them with the
 * font, so a test sees what a user would. checkPictureCase joins the parts: it starts a Run, fills
 * the store, places the cursor, takes copies, plays the keys through passChecked and compares the
 * result with the copies.
 */
#include "support/picture_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "picture/colours.h"
#include "picture/views.h"
#include "platform/font8x8.h"
#include "support/invariants.h"

namespace qv::test {
namespace {

constexpr int glyphSize = 8;
constexpr int messageX = 330, messageY = 170, messageLength = 34;
constexpr int labelX = 320, labelWordX = 360, labelY = 148;

// Gathers the pixels of the given colour into eight row bytes, leftmost pixel in the top bit, and
// looks for the same bytes in the font. Other colours count as background. The lowest matching
// code wins, and '?' stands for a shape the font lacks as well as for a real question mark.
char glyphAt(const Display& display, int x, int y, int colour) {
    uint8_t rows[glyphSize] = {};
    bool blank = true;
    for (int r = 0; r < glyphSize; ++r)
        for (int c = 0; c < glyphSize; ++c)
            if (display.pixel(x + c, y + r) == colour) {
                rows[r] |= static_cast<uint8_t>(0x80 >> c);
                blank = false;
            }
    if (blank) return ' ';
    for (int code = 33; code < 256; ++code) {
        bool same = true;
        for (int r = 0; r < glyphSize && same; ++r) same = font8x8[code][r] == rows[r];
        if (same) return static_cast<char>(code);
    }
    return '?';
}

}  // namespace

// Rows above firstRow keep what they held. The same seed gives the same cells, each from 0 to 3.
void fillRandom(PictureStore& store, uint32_t seed, int firstRow) {
    std::mt19937 random(seed);
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = firstRow; y < PictureStore::rows; ++y)
                store.setCell(x, y, z, static_cast<uint8_t>(random() % 4));
}

// Writes the fields directly with no check, so the caller must pass values that brokenInvariant
// accepts.
void place(Editor& editor, int windowColumn, int windowRow, int cursorColumn, int cursorRow) {
    EditorState& s = editor.model.state;
    s.windowColumn = static_cast<int16_t>(windowColumn);
    s.windowRow = static_cast<int16_t>(windowRow);
    s.cursorColumn = static_cast<int16_t>(cursorColumn);
    s.cursorRow = static_cast<int16_t>(cursorRow);
}

void placeCursor(Editor& editor, int x, int y) {
    EditorState& s = editor.model.state;
    int lastOrigin = s.lastColumn - (windowCells - 1);
    // The window starts at a multiple of 8 at or before x, but no later than the last start that
    // still fits the picture. When that limit does not bite, x = 13 gives window column 8 and
    // cursor column 5.
    s.windowColumn = static_cast<int16_t>(std::min(x / 8 * 8, lastOrigin));
    s.windowRow = static_cast<int16_t>(y < windowCells ? 0 : windowCells);
    setCursor(editor, x - s.windowColumn, y - s.windowRow);
}

std::string screenText(const Display& display, int x, int y, int colour, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += glyphAt(display, x + glyphSize * i, y, colour);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string messageLine(const Run& run) {
    return messageText(run.display);
}

std::string messageText(const Display& display) {
    return screenText(display, messageX, messageY, colours::text, messageLength);
}

std::string labelNumber(const Run& run) {
    return screenText(run.display, labelX, labelY, colours::text, 2);
}

std::string labelWord(const Run& run) {
    return screenText(run.display, labelWordX, labelY, colours::text, 5);
}

std::string passChecked(Run& run) {
    while (run.pass()) {
        std::string broken = brokenInvariant(run.editor());
        if (!broken.empty()) return broken;
    }
    // The pass that ends the loop may have changed the state too, so it is checked as well.
    return brokenInvariant(run.editor());
}

Picture currentPicture(const Editor& editor) {
    // Indexed by column, then row; columns past lastColumn keep their initial value.
    Picture picture{};
    for (int x = 0; x <= editor.model.state.lastColumn; ++x)
        for (int y = 0; y < PictureStore::rows; ++y) picture[x][y] = editor.model.pictureCell(x, y);
    return picture;
}

void checkPictureCase(const PictureCase& c) {
    SCOPED_TRACE(c.keys + (c.frame >= 0 ? " in frame " + std::to_string(c.frame) : ""));
    TempFolder folder;
    bool film = c.frame >= 0;
    std::vector<std::string> args;
    if (c.slashZero) args.push_back("/0");
    Run run(film ? "<Tab>" + c.keys : c.keys, args);
    ASSERT_TRUE(run.start());
    // This pass uses up the <Tab> put before the keys, so that the store is filled and the frame
    // set only after it.
    if (film) {
        ASSERT_TRUE(run.pass());
    }
    Editor& e = run.editor();
    // Row 0 gets random cells only with /0; otherwise it is left as start-up made it.
    fillRandom(e.model.store, 99, c.slashZero ? 0 : 1);
    e.model.state.frame = static_cast<int16_t>(film ? c.frame : 0);
    // Rounds down to a whole number of windows; the remainder becomes the cursor's column in that
    // window.
    int windowColumn = c.cursorColumn / windowCells * windowCells;
    place(e, windowColumn, 0, c.cursorColumn - windowColumn, 4);
    // Both copies must be taken after the fill and before the keys are played: old feeds the
    // expected values, before shows what must stay untouched.
    PictureStore before = e.model.store;
    Picture old = currentPicture(e);

    EXPECT_EQ(passChecked(run), "");
    int x0 = e.model.pictureX(0), plane = e.model.picturePlane(), last = e.model.state.lastColumn;
    for (int x = 0; x <= last; ++x)
        for (int y = 0; y < PictureStore::rows; ++y)
            ASSERT_EQ(e.model.pictureCell(x, y), c.expected(old, x, y)) << "cell " << x << "," << y;
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x) {
            // Skips the picture being edited, which was compared above; the keys must leave the
            // rest of the store, other frames or logos included, as it was.
            if (z == plane && x >= x0 && x <= x0 + last) continue;
            for (int y = 0; y < PictureStore::rows; ++y)
                ASSERT_EQ(e.model.store.cell(x, y, z), before.cell(x, y, z)) << x << "," << y << "," << z;
        }
    EXPECT_EQ(messageLine(run), c.message);
}

}  // namespace qv::test
