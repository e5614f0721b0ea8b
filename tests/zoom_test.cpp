// The edit window's zoom levels ("+"), the cursor's position in the status panel and draw
// mode's mark, on the in-memory screen.
#include <gtest/gtest.h>

#include <string>

#include "picture/colours.h"
#include "support/headless_run.h"
#include "support/invariants.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::TempFolder;

// Where a level puts its cells on the screen: cell (c, r) is the square of `size` pixels at
// (left + pitch c, top + pitch r).
struct Level {
    std::string keys;  // the "+" presses that reach it
    int columns, rows, pitch, size, left, top;
};
const Level levels[] = {
    {.keys = "", .columns = 16, .rows = 16, .pitch = 16, .size = 14, .left = 28, .top = 68},
    {.keys = "+", .columns = 32, .rows = 32, .pitch = 8, .size = 6, .left = 28, .top = 68},
    {.keys = "++", .columns = 64, .rows = 32, .pitch = 4, .size = 3, .left = 28, .top = 132},
    {.keys = "+++", .columns = 16, .rows = 16, .pitch = 16, .size = 14, .left = 28, .top = 68},
};

constexpr int bedColour = colours::bed;

// A known picture in logo 1: a diagonal of the three inks and a few cells at the edges.
void drawKnownPicture(PictureStore& store) {
    for (int i = 1; i < 32; ++i) store.setCell(i, i, 0, static_cast<uint8_t>(1 + i % 3));
    store.setCell(63, 31, 0, 3);
    store.setCell(31, 1, 0, 2);
    store.setCell(15, 20, 0, 1);
}

// Every cell of the window shows its shade (the cell tile's corner for shade 0) on the whole
// square, and the gap after it is the bed; beyond the last cell the bed ends.
TEST(Zoom, LevelsDrawEveryCellOfTheWindow) {
    for (const Level& level : levels) {
        TempFolder folder;
        // The cursor's frame stands away from the cells looked at: on (1, 1) at every level,
        // and only its own gaps are skipped.
        // F1 shows the picture set after the start.
        test::Run run("<F1>" + level.keys);
        ASSERT_TRUE(run.start());
        drawKnownPicture(run.editor().model.store);
        EXPECT_EQ(test::passChecked(run), "") << level.keys;
        const Bitmap& tile = run.editor().cellTile;
        const EditorState& s = run.state();
        EXPECT_EQ(s.windowColumn, 0) << level.keys;
        for (int c = 0; c < level.columns; ++c)
            for (int r = 0; r < level.rows; ++r) {
                int shade = run.editor().model.pictureCell(c, r);
                int x0 = level.left + level.pitch * c, y0 = level.top + level.pitch * r;
                for (int y = 0; y < level.size; ++y)
                    for (int x = 0; x < level.size; ++x) {
                        int expected =
                            shade > 0 ? shadeColour(shade) : tile.pixels[y * tile.width + x];
                        ASSERT_EQ(run.pixel(x0 + x, y0 + y), expected)
                            << level.keys << " cell " << c << "," << r;
                    }
                bool nearCursor = c <= 2 && r <= 2;
                if (!nearCursor) {
                    ASSERT_EQ(run.pixel(x0 + level.size, y0 + 1), bedColour)
                        << level.keys << " gap after " << c << "," << r;
                }
            }
        int right = level.left + level.pitch * level.columns;
        int bottom = level.top + level.pitch * level.rows;
        EXPECT_EQ(run.pixel(right - 1, level.top + 1), bedColour) << level.keys;
        // The edit panel's interior ends at x 287.
        EXPECT_EQ(run.pixel(right + 2, level.top + 1), colours::background) << level.keys;
        EXPECT_EQ(run.pixel(level.left + 1, bottom - 1), bedColour) << level.keys;
        // Below a window shorter than the panel, the panel's own background.
        if (level.pitch * level.rows < 256) {
            EXPECT_EQ(run.pixel(level.left + 1, bottom + 4), colours::background) << level.keys;
        }
        // The whole frame leaves the panel above it empty; the other levels' bed begins at x 26.
        EXPECT_EQ(run.pixel(26, 100), level.top > 100 ? colours::background : bedColour)
            << level.keys;
    }
}

// The cursor's frame in the gaps around its cell, in the cursor colour; the neighbour cell's
// gap stays the bed.
TEST(Zoom, CursorFrameAtEveryLevel) {
    for (const Level& level : levels) {
        TempFolder folder;
        test::Run run(level.keys + "<Right><Right><Right><Down><Down>");
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::passChecked(run), "") << level.keys;
        ASSERT_EQ(run.state().cursorColumn, 3);
        ASSERT_EQ(run.state().cursorRow, 3);
        int x0 = level.left + level.pitch * 3, y0 = level.top + level.pitch * 3;
        EXPECT_EQ(run.pixel(x0 + 1, y0 - 1), colours::cursor) << level.keys;
        EXPECT_EQ(run.pixel(x0 + 1, y0 + level.size), colours::cursor) << level.keys;
        EXPECT_EQ(run.pixel(x0 - 1, y0 + 1), colours::cursor) << level.keys;
        EXPECT_EQ(run.pixel(x0 + level.size, y0 + 1), colours::cursor) << level.keys;
        // The cell two to the right: its gaps are not the cursor's.
        EXPECT_EQ(run.pixel(x0 + 2 * level.pitch + level.size, y0 + 1), bedColour) << level.keys;
        // The frame the cursor left is gone.
        EXPECT_EQ(run.pixel(level.left + level.pitch * 2 + 1, y0 - 1), bedColour) << level.keys;
    }
}

// In film mode the previous frame's marks show in the empty cells at every level.
TEST(Zoom, OnionSkinAtEveryLevel) {
    for (const Level& level : levels) {
        TempFolder folder;
        test::Run run("<Tab><PgUp>o" + level.keys);
        ASSERT_TRUE(run.start());
        // Frame 0 (store columns 0..63 of plane 0) holds a cell at (10, 12).
        run.editor().model.store.setCell(10, 12, 0, 2);
        EXPECT_EQ(test::passChecked(run), "") << level.keys;
        const EditorState& s = run.state();
        int c = 10 - s.windowColumn, r = 12 - s.windowRow;
        ASSERT_TRUE(c >= 0 && c < level.columns && r >= 0 && r < level.rows) << level.keys;
        int middle = level.size / 2;
        EXPECT_EQ(
            run.pixel(level.left + level.pitch * c + middle, level.top + level.pitch * r + middle),
            colours::onionPrevious)
            << level.keys;
    }
}

struct View {
    int windowColumn, windowRow, cursorColumn, cursorRow;
    bool operator==(const View&) const = default;
};

std::string describe(const View& v) {
    return "window " + std::to_string(v.windowColumn) + "," + std::to_string(v.windowRow) +
           " cursor " + std::to_string(v.cursorColumn) + "," + std::to_string(v.cursorRow);
}

// Keys at the zoom levels: the window stays inside the picture (the invariants are checked
// after every key) and the cursor keeps its picture cell across level changes.
TEST(Zoom, WindowAndCursorAtEveryLevel) {
    struct Case {
        std::string keys;
        View end;
    };
    std::string rights64;
    for (int i = 0; i < 64; ++i) rights64 += "<Right>";
    const Case cases[] = {
        {.keys = "+<End>", .end = {224, 0, 31, 31}},
        {.keys = "++<End>", .end = {192, 0, 63, 31}},
        {.keys = "+<Tab><End>", .end = {32, 0, 31, 31}},
        {.keys = "++<Tab><End>", .end = {0, 0, 63, 31}},
        // The cursor on picture cell (255, 31) through a whole round of levels.
        {.keys = "<End>+", .end = {224, 0, 31, 31}},
        {.keys = "<End>++", .end = {192, 0, 63, 31}},
        {.keys = "<End>+++", .end = {240, 16, 15, 15}},
        // Back at 16 x 16 the window keeps its place where the cursor is inside it.
        {.keys = "++<Right><Right><Down>+", .end = {0, 0, 2, 2}},
        // The window scrolls by 8 at its edge: column 64 is window column 56 of 8..71.
        {.keys = "++" + rights64, .end = {8, 0, 56, 1}},
        {.keys = "++<Tab>" + rights64, .end = {0, 0, 63, 1}},
        {.keys = "++<PgDn><PgDn>", .end = {32, 0, 0, 1}},
        {.keys = "++<End><PgDn>", .end = {192, 0, 63, 31}},
        {.keys = "+<End><PgUp>", .end = {208, 0, 31, 31}},
        // A click in the strip centres the window on the cell as far as the picture allows.
        {.keys = "++<click 450 370>", .end = {168, 0, 32, 11}},
        {.keys = "+<click 450 370>", .end = {184, 0, 16, 11}},
        // Undo of a step made at another level: the cursor's cell comes back, the window
        // fits the level now.
        {.keys = "<End>4++u", .end = {192, 0, 63, 31}},
        {.keys = "++<End>4+u", .end = {240, 16, 15, 15}},
        // Lettering's next line, large size: the bottom row at every level.
        {.keys = "+aA<Enter>", .end = {0, 0, 0, 31}},
        {.keys = "aA<Enter>", .end = {0, 16, 0, 15}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::passChecked(run), "") << c.keys;
        const EditorState& s = run.state();
        EXPECT_EQ(describe({s.windowColumn, s.windowRow, s.cursorColumn, s.cursorRow}),
                  describe(c.end))
            << c.keys;
    }
}

std::string pointOf(const Level& level, int c, int r) {
    return std::to_string(level.left + level.pitch * c + 1) + " " +
           std::to_string(level.top + level.pitch * r + 1);
}

// A pixel to the cell under it at each level, a one- or two-pixel gap included, and a drag
// that paints the cells it passes.
TEST(Zoom, MouseFindsTheCellAtEveryLevel) {
    struct Case {
        std::string keys;
        int cursorColumn, cursorRow;  // afterwards, in the window
    };
    const Level& near = levels[0];
    const Level& middle = levels[1];
    const Level& far = levels[2];
    const Case cases[] = {
        {.keys = "<click " + pointOf(near, 5, 7) + ">", .cursorColumn = 5, .cursorRow = 7},
        {.keys = "+<click " + pointOf(middle, 20, 27) + ">", .cursorColumn = 20, .cursorRow = 27},
        {.keys = "++<click " + pointOf(far, 60, 30) + ">", .cursorColumn = 60, .cursorRow = 30},
        // The gaps: at 32 x 32 each cell owns the pixel either side, at 64 x 32 the one after.
        {.keys = "+<click 74 124>", .cursorColumn = 5, .cursorRow = 7},
        {.keys = "+<click 75 124>", .cursorColumn = 6, .cursorRow = 7},
        {.keys = "++<click 191 212>", .cursorColumn = 40, .cursorRow = 20},
        {.keys = "++<click 192 212>", .cursorColumn = 41, .cursorRow = 20},
        // Above the whole frame nothing is hit: the cursor stays.
        {.keys = "++<click 100 100>", .cursorColumn = 0, .cursorRow = 1},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::passChecked(run), "") << c.keys;
        EXPECT_EQ(run.state().cursorColumn, c.cursorColumn) << c.keys;
        EXPECT_EQ(run.state().cursorRow, c.cursorRow) << c.keys;
    }

    for (const Level& level : levels) {
        TempFolder folder;
        test::Run run(level.keys + "2<drag " + pointOf(level, 2, 3) + " " + pointOf(level, 12, 3) +
                      ">");
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::passChecked(run), "") << level.keys;
        const Editor& e = run.editor();
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(e.model.pictureCell(x, 3), x >= 2 && x <= 12 ? 1 : 0)
                << level.keys << " cell " << x;
    }
}

// The cursor's column and row in the current picture, right of the label.
TEST(Zoom, StatusShowsTheCursorsPlace) {
    struct Case {
        std::string keys, shown;
    };
    const Case cases[] = {
        {.keys = "", .shown = "X 0  Y 1"},
        {.keys = "<Right><Right><Down>", .shown = "X 2  Y 2"},
        {.keys = "<End>", .shown = "X 255  Y 31"},
        // The window moves under the cursor: its picture cell changes all the same.
        {.keys = "<Right><PgDn>", .shown = "X 17  Y 1"},
        {.keys = "<wheel -2>", .shown = "X 16  Y 1"},
        // Film frames count their own columns, 0 to 63.
        {.keys = "<Tab><PgUp><PgUp><End>", .shown = "X 63  Y 31"},
        {.keys = "++<click 188 212>", .shown = "X 40  Y 20"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::passChecked(run), "") << c.keys;
        EXPECT_EQ(test::screenText(run.display, 470, 148, colours::text, 15), c.shown) << c.keys;
    }
}

// Draw mode's mark beside the swatch stays while draw mode is on, whatever shows another
// frame or logo; off, it is gone.
TEST(Zoom, DrawModeMarkStaysWhileDrawModeIsOn) {
    struct Case {
        std::string keys;
        bool marked;
    };
    const Case cases[] = {
        {.keys = "<Space>", .marked = true},
        {.keys = "<Space><F2>", .marked = true},
        {.keys = "<Tab><Space><PgUp>", .marked = true},
        {.keys = "<Tab><Space><PgDn><PgDn>", .marked = true},
        {.keys = "<Tab><Space><C-PgUp>x", .marked = true},
        {.keys = "<Tab><Space>i", .marked = true},
        {.keys = "<Tab><Space><wheel 1>", .marked = true},
        {.keys = "<Space>4<Right>u", .marked = true},
        {.keys = "<Space>+", .marked = true},
        {.keys = "<Space><Space><F2>", .marked = false},
    };
    // A pixel of the mark's first stroke, (454,150)-(456,152).
    constexpr int markX = 454, markY = 150;
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::passChecked(run), "") << c.keys;
        EXPECT_EQ(run.pixel(markX, markY), c.marked ? colours::emblem : colours::background)
            << c.keys;
    }
}

}  // namespace
}  // namespace qv
