/*
 * Drives a headless editor with key strings and checks what painting, draw mode, row shifts and
 * area clearing leave in the store and on the screen. A test starts the run, may then write
 * shades, frame, logo and cursor straight into the model, and lets a pass take the keys. Where
 * whole areas are compared, a copy of the store taken just before that pass supplies the old
 * shades. Pixels are read from the edit cells, 16 pixels apart, and from the strip at (50, 348), 2
 * pixels per cell.
 */
#include <gtest/gtest.h>

#include <functional>

#include "picture/colours.h"
#include "support/headless_run.h"
#include "support/invariants.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::TempFolder;

constexpr int swatchX = 412, swatchY = 148;
// Painted over pixels to find out whether a redraw touches them, so it has to differ from the
// colour a redraw leaves.
constexpr int markerColour = 9;

// Samples a cell two pixels inside its top left corner: cell (2, 3) starts at (60, 116) and is
// read at (62, 118).
int editPixel(const test::Run& run, int c, int r) {
    return run.pixel(16 * c + 30, 16 * r + 70);
}

// "1" on a shade-3 cell clears it and shows the tile in the swatch; the same key again
// redraws the cell but leaves the swatch alone.
TEST(Paint, KeysPaintTheCursorCell) {
    TempFolder folder;
    // Each pass takes one digit here: 4 paints shade 3, then 1 paints shade 0 twice.
    test::Run run("41<wait 1>1<wait 1>");
    ASSERT_TRUE(run.start());
    Editor& e = run.editor();
    test::place(e, 0, 0, 2, 3);
    ASSERT_TRUE(run.pass());
    EXPECT_EQ(e.model.pictureCell(2, 3), 3);
    EXPECT_EQ(run.pixel(swatchX, swatchY), shadeColour(3));
    EXPECT_EQ(editPixel(run, 2, 3), shadeColour(3));
    EXPECT_EQ(run.pixel(2 * 2 + 50, 2 * 3 + 348), shadeColour(3));
    ASSERT_TRUE(run.pass());
    EXPECT_EQ(e.model.pictureCell(2, 3), 0);
    EXPECT_EQ(e.model.state.paintShade, 0);
    EXPECT_EQ(run.pixel(swatchX, swatchY), e.cellTile.pixels[0]);
    // With the marker over both, the third pass shows which is drawn again: the swatch keeps
    // colour 9, the cell gets its tile back.
    e.display.setColour(markerColour);
    e.display.bar(swatchX, swatchY, swatchX + 13, swatchY + 13);
    e.display.bar(16 * 2 + 28, 16 * 3 + 68, 16 * 2 + 41, 16 * 3 + 81);
    ASSERT_TRUE(run.pass());
    EXPECT_EQ(run.pixel(swatchX, swatchY), markerColour);
    EXPECT_EQ(run.pixel(16 * 2 + 28, 16 * 3 + 68), e.cellTile.pixels[0]);
    EXPECT_EQ(test::brokenInvariant(e), "");
}

TEST(Paint, SpaceSwitchesDrawModeAndItsMark) {
    TempFolder folder;
    test::Run run(" <wait 1> <wait 1>");
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.pass());
    EXPECT_TRUE(run.state().drawMode);
    for (auto [x, y] : {std::pair{454, 150}, {456, 152}, {448, 156}, {447, 159}, {449, 157}})
        EXPECT_EQ(run.pixel(x, y), colours::emblem) << x << "," << y;
    ASSERT_TRUE(run.pass());
    EXPECT_FALSE(run.state().drawMode);
    // This ten by ten box reaches to the outermost points probed above, so nothing of the mark may
    // stay inside it.
    for (int x = 447; x <= 456; ++x)
        for (int y = 150; y <= 159; ++y) ASSERT_EQ(run.pixel(x, y), colours::background);
}

// Ins and Del shift the rest of the cursor row of the current picture, nothing else.
TEST(Paint, InsertAndDeleteShiftTheCursorRow) {
    struct Case {
        std::string keys;
        int frame;  // -1: logo mode
        int column;
        bool insert;
    };
    // Columns 0 and 255, or 63 in a frame, are the edges where a shift covers the whole row or a
    // single cell; 10, 77 and 130 lie between.
    const Case cases[] = {
        {.keys = "<Ins>", .frame = -1, .column = 0, .insert = true},
        {.keys = "<Ins>", .frame = -1, .column = 255, .insert = true},
        {.keys = "<Del>", .frame = -1, .column = 255, .insert = false},
        {.keys = "<Del>", .frame = -1, .column = 0, .insert = false},
        {.keys = "<Ins>", .frame = -1, .column = 77, .insert = true},
        {.keys = "<Del>", .frame = -1, .column = 130, .insert = false},
        {.keys = "<Tab><Ins>", .frame = 6, .column = 10, .insert = true},
        {.keys = "<Tab><Del>", .frame = 6, .column = 10, .insert = false},
        {.keys = "<Tab><Ins>", .frame = 6, .column = 63, .insert = true},
        {.keys = "<Tab><Del>", .frame = 13, .column = 63, .insert = false},
        {.keys = "<Tab><Del>", .frame = 3, .column = 0, .insert = false},
    };
    const int row = 9;
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        Editor& e = run.editor();
        // The first pass takes the Tab and leaves Ins or Del for the checked pass, so the store
        // and frame are set up after it.
        if (c.frame >= 0) {
            ASSERT_TRUE(run.pass());
        }
        test::fillRandom(e.model.store, 11);
        e.model.state.frame = static_cast<int16_t>(c.frame < 0 ? 0 : c.frame);
        // Scrolls in steps of 8 and keeps the cursor within 16 columns: 77 gives window 64 and
        // cursor 13, 255 gives 240 and 15.
        int windowColumn = c.column < 16 ? 0 : (c.column - 8) / 8 * 8;
        test::place(e, windowColumn, 0, c.column - windowColumn, row);
        PictureStore before = e.model.store;
        int last = e.model.state.lastColumn;
        // Ins at 10 empties 10, moves old 10 to 11 and drops the last shade; Del moves old 11 to
        // 10 and empties the last column. The conditions keep x - 1 and x + 1 inside the picture.
        std::function<int(int)> expected = [&](int i) {
            int x = e.model.pictureX(i), z = e.model.picturePlane();
            if (c.insert)
                return i < c.column    ? before.cell(x, row, z)
                       : i == c.column ? 0
                                       : before.cell(x - 1, row, z);
            return i < last ? (i < c.column ? before.cell(x, row, z) : before.cell(x + 1, row, z))
                            : 0;
        };
        EXPECT_EQ(test::passChecked(run), "") << c.keys;
        for (int i = 0; i <= last; ++i) {
            ASSERT_EQ(e.model.pictureCell(i, row), expected(i)) << c.keys << " column " << i;
            ASSERT_EQ(run.pixel(2 * i + 50, 2 * row + 348), shadeColour(expected(i)));
        }
        // Catches a shift that runs on into the next frame: frame 6 covers store columns 128 to
        // 191, and 192 in the same row belongs to frame 7.
        for (int z = 0; z < 4; ++z)
            for (int x = 0; x < 256; ++x)
                for (int y = 0; y < 32; ++y) {
                    bool cursorRow = z == e.model.picturePlane() && y == row &&
                                     x >= e.model.pictureX(0) && x <= e.model.pictureX(last);
                    if (!cursorRow) {
                        ASSERT_EQ(e.model.store.cell(x, y, z), before.cell(x, y, z)) << c.keys;
                    }
                }
    }
}

// "d" "D" "n" "N" after the question: "j" writes the area, "n" leaves the store as it was.
TEST(Paint, ClearingAfterTheQuestion) {
    struct Case {
        std::string keys;
        int frame;  // -1: logo mode
        int logo;
        int cursorColumn;
        // The shade a store cell (x, y, z) ends with, -1 where it keeps its old one.
        std::function<int(int x, int y, int z)> result;
    };
    auto none = [](int, int, int) { return -1; };
    // Small d fills the current picture, D the block of 32 columns holding the cursor, both with
    // the paint shade; N empties such a block, n the whole store. Frame 6 starts at 6 % 4 * 64 =
    // 128 on plane 6 / 4 = 1, so cursor 40 gives columns 160 to 191. J, y and Enter do not
    // confirm.
    const Case cases[] = {
        {.keys = "dn", .frame = -1, .logo = 0, .cursorColumn = 5, .result = none},
        {.keys = "dJyN<Esc><Enter><F1>n",
         .frame = -1,
         .logo = 0,
         .cursorColumn = 5,
         .result = none},
        {.keys = "nn", .frame = -1, .logo = 0, .cursorColumn = 5, .result = none},
        {.keys = "Dn", .frame = -1, .logo = 0, .cursorColumn = 5, .result = none},
        {.keys = "dj",
         .frame = -1,
         .logo = 1,
         .cursorColumn = 5,
         .result = [](int, int y, int z) { return z == 1 && y >= 1 ? 2 : -1; }},
        {.keys = "Dj",
         .frame = -1,
         .logo = 2,
         .cursorColumn = 40,
         .result = [](int x, int y,
                      int z) { return z == 2 && y >= 1 && x >= 32 && x <= 63 ? 2 : -1; }},
        {.keys = "Nj",
         .frame = -1,
         .logo = 2,
         .cursorColumn = 40,
         .result = [](int x, int y,
                      int z) { return z == 2 && y >= 1 && x >= 32 && x <= 63 ? 0 : -1; }},
        {.keys = "nj",
         .frame = -1,
         .logo = 3,
         .cursorColumn = 5,
         .result = [](int, int y, int) { return y >= 1 ? 0 : -1; }},
        {.keys = "<Tab>nj",
         .frame = 9,
         .logo = 0,
         .cursorColumn = 5,
         .result = [](int, int y, int) { return y >= 1 ? 0 : -1; }},
        {.keys = "<Tab>dj",
         .frame = 9,
         .logo = 0,
         .cursorColumn = 5,
         .result = [](int x, int y,
                      int z) { return z == 2 && y >= 1 && x >= 64 && x <= 127 ? 2 : -1; }},
        {.keys = "<Tab>Nj",
         .frame = 6,
         .logo = 0,
         .cursorColumn = 40,
         .result = [](int x, int y,
                      int z) { return z == 1 && y >= 1 && x >= 160 && x <= 191 ? 0 : -1; }},
        {.keys = "<Tab>Dj",
         .frame = 7,
         .logo = 0,
         .cursorColumn = 3,
         .result = [](int x, int y,
                      int z) { return z == 1 && y >= 1 && x >= 192 && x <= 223 ? 2 : -1; }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        Editor& e = run.editor();
        if (c.frame >= 0) {
            ASSERT_TRUE(run.pass());
        }
        test::fillRandom(e.model.store, 5);
        e.model.state.frame = static_cast<int16_t>(c.frame < 0 ? 0 : c.frame);
        e.model.state.logo = static_cast<int16_t>(c.logo);
        // Differs from the 0 that N and n write, so a fill cannot be mistaken for a clearing.
        e.model.state.paintShade = 2;
        // Column 40 becomes window 32 plus cursor 8. The sum holds for columns below 16 and from
        // 32 to 47, so a new case must stay within these.
        test::place(e, c.cursorColumn < 16 ? 0 : 32, 0, c.cursorColumn % 16, 4);
        PictureStore before = e.model.store;
        EXPECT_EQ(test::passChecked(run), "") << c.keys;
        // Rows start at 1 here; ClearingAndRowZero looks at row 0.
        for (int z = 0; z < 4; ++z)
            for (int x = 0; x < 256; ++x)
                for (int y = 1; y < 32; ++y) {
                    int want = c.result(x, y, z);
                    ASSERT_EQ(e.model.store.cell(x, y, z), want < 0 ? before.cell(x, y, z) : want)
                        << c.keys << " at " << x << "," << y << "," << z;
                }
        EXPECT_EQ(test::messageLine(run), "") << c.keys;
        EXPECT_EQ(e.model.state.paintShade, 2) << c.keys;
    }
}

TEST(Paint, ClearingAsksFirst) {
    for (const char* key : {"d", "D", "n", "N"}) {
        TempFolder folder;
        test::Run run(key);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::passChecked(run), "");
        // No answer follows the key, so the question is still shown when the pass ends. The escape
        // stops after 94 because s is no hex digit.
        EXPECT_EQ(test::messageLine(run), "L\x94schen ?") << key;
    }
}

// With firstRow 1 the area commands leave row 0 alone; with "/0" they work on it too, and
// the strip redraw then empties it.
TEST(Paint, ClearingAndRowZero) {
    for (bool slashZero : {false, true}) {
        TempFolder folder;
        // Key 3 picks shade 2, which d writes once j confirms.
        test::Run run("3dj",
                      slashZero ? std::vector<std::string>{"/0"} : std::vector<std::string>{});
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::passChecked(run), "");
        Editor& e = run.editor();
        for (int x = 0; x < 256; ++x) {
            ASSERT_EQ(e.model.pictureCell(x, 0), 0);
            ASSERT_EQ(e.model.pictureCell(x, 1), 2);
            // Row 0 holds 0 in both runs, so its pixel is what tells them apart.
            ASSERT_EQ(run.pixel(2 * x + 50, 348), slashZero ? shadeColour(0) : colours::background);
        }
    }
}

}  // namespace
}  // namespace qv
