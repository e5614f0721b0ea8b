// The mouse in the window, through the headless driver's tokens.
#include <gtest/gtest.h>

#include "model/undo_history.h"
#include "picture/colours.h"
#include "support/headless_run.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::TempFolder;

// Screen pixels of edit window cell (c, r) and of strip cell (c, r).
std::string editPoint(int c, int r) {
    return std::to_string(16 * c + 34) + " " + std::to_string(16 * r + 74);
}
std::string stripPoint(int c, int r) {
    return std::to_string(2 * c + 50) + " " + std::to_string(2 * r + 348);
}

struct View {
    int windowColumn, windowRow, cursorColumn, cursorRow;
};

struct MouseCase {
    std::string keys;
    View view;                                 // afterwards
    int paintShade;                            // afterwards
    std::vector<std::pair<int, int>> painted;  // picture cells (column, row) of logo 1 now 2
    bool slashZero = false;
};

void checkCase(const MouseCase& c) {
    TempFolder folder;
    test::Run run(c.keys,
                  c.slashZero ? std::vector<std::string>{"/0"} : std::vector<std::string>{});
    ASSERT_TRUE(run.start());
    PictureStore& store = run.editor().model.store;
    // Logo 1 holds shade 1 everywhere (rows firstRow..31) but a shade 3 cell at (20, 12).
    for (int x = 0; x < 256; ++x)
        for (int y = run.state().firstRow; y < 32; ++y) store.setCell(x, y, 0, 1);
    store.setCell(20, 12, 0, 3);
    PictureStore before = store;
    while (run.pass()) {
    }
    const EditorState& s = run.state();
    EXPECT_EQ(s.windowColumn, c.view.windowColumn) << c.keys;
    EXPECT_EQ(s.windowRow, c.view.windowRow) << c.keys;
    EXPECT_EQ(s.cursorColumn, c.view.cursorColumn) << c.keys;
    EXPECT_EQ(s.cursorRow, c.view.cursorRow) << c.keys;
    EXPECT_EQ(s.paintShade, c.paintShade) << c.keys;
    for (auto [x, y] : c.painted) {
        EXPECT_EQ(store.cell(x, y, 0), 2) << c.keys << " cell " << x << "," << y;
        before.setCell(x, y, 0, 2);
    }
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 32; ++y)
            ASSERT_EQ(store.cell(x, y, 0), before.cell(x, y, 0))
                << c.keys << " cell " << x << "," << y;
}

TEST(Mouse, ClicksDragsAndTheWheel) {
    const MouseCase cases[] = {
        // A click moves the cursor and paints nothing; one in a gap goes to the cell it owns.
        {.keys = "<click " + editPoint(5, 7) + ">",
         .view = {0, 0, 5, 7},
         .paintShade = 0,
         .painted = {}},
        {.keys = "<click 42 100>", .view = {0, 0, 0, 2}, .paintShade = 0, .painted = {}},
        // Row 0 is out of reach with firstRow 1, as for the keys; with /0 it is not.
        {.keys = "<click " + editPoint(3, 0) + ">",
         .view = {0, 0, 3, 1},
         .paintShade = 0,
         .painted = {}},
        {.keys = "<click " + editPoint(3, 0) + ">",
         .view = {0, 0, 3, 0},
         .paintShade = 0,
         .painted = {},
         .slashZero = true},
        // Outside the window and the strip: nothing.
        {.keys = "<click 600 20><click 290 200>",
         .view = {0, 0, 0, 1},
         .paintShade = 0,
         .painted = {}},
        // A drag paints every cell it passes, the cursor on the last one.
        {.keys = "3<drag " + editPoint(1, 2) + " " + editPoint(4, 2) + ">",
         .view = {0, 0, 4, 2},
         .paintShade = 2,
         .painted = {{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {.keys = "3<drag " + editPoint(2, 3) + " " + editPoint(5, 5) + ">",
         .view = {0, 0, 5, 5},
         .paintShade = 2,
         .painted = {{0, 1}, {2, 3}, {3, 3}, {3, 4}, {4, 4}, {4, 5}, {5, 5}}},
        // Out of the window and back: only cells inside are painted.
        {.keys = "3<drag " + editPoint(14, 4) + " " + editPoint(18, 4) + ">",
         .view = {0, 0, 15, 4},
         .paintShade = 2,
         .painted = {{0, 1}, {14, 4}, {15, 4}}},
        // Through row 0 with firstRow 1: row 0 is left alone.
        {.keys = "3<drag " + editPoint(6, 1) + " " + editPoint(8, 0) + ">",
         .view = {0, 0, 7, 1},
         .paintShade = 2,
         .painted = {{0, 1}, {6, 1}, {7, 1}}},
        // A right click picks the cell's shade, in the window and on the strip.
        {.keys = "<End><rclick " + editPoint(4, 12) + ">",
         .view = {240, 16, 15, 15},
         .paintShade = 1,
         .painted = {}},
        {.keys = "<rclick " + stripPoint(20, 12) + ">",
         .view = {0, 0, 0, 1},
         .paintShade = 3,
         .painted = {}},
        // A strip click brings the window there, centred where it can be, cursor on the cell.
        {.keys = "<click " + stripPoint(100, 20) + ">",
         .view = {96, 16, 4, 4},
         .paintShade = 0,
         .painted = {}},
        {.keys = "<click " + stripPoint(250, 2) + ">",
         .view = {240, 0, 10, 2},
         .paintShade = 0,
         .painted = {}},
        {.keys = "<click " + stripPoint(3, 0) + ">",
         .view = {0, 0, 3, 1},
         .paintShade = 0,
         .painted = {}},
        {.keys = "<click " + stripPoint(17, 13) + ">",
         .view = {8, 8, 9, 5},
         .paintShade = 0,
         .painted = {}},
        // The wheel: 8 columns a notch, away from the user to the left.
        {.keys = "<PgDn><PgDn><PgDn><PgDn><wheel 2>",
         .view = {48, 0, 0, 1},
         .paintShade = 0,
         .painted = {}},
        {.keys = "<wheel -3>", .view = {24, 0, 0, 1}, .paintShade = 0, .painted = {}},
        {.keys = "<wheel 1><End><wheel -5>",
         .view = {240, 16, 15, 15},
         .paintShade = 0,
         .painted = {}},
        // In a dialogue the mouse does nothing.
        {.keys = "d<click " + editPoint(5, 5) + "><drag 40 100 200 200>n",
         .view = {0, 0, 0, 1},
         .paintShade = 0,
         .painted = {}},
    };
    for (const MouseCase& c : cases) checkCase(c);
}

// Film mode: the strip shows one frame, so a click beyond it does nothing; the wheel steps
// frames as PgUp and PgDn do.
TEST(Mouse, FilmMode) {
    struct Case {
        std::string keys;
        int frame, windowColumn, cursorColumn;
    };
    const Case cases[] = {
        {.keys = "<Tab><click " + stripPoint(60, 5) + ">",
         .frame = 0,
         .windowColumn = 48,
         .cursorColumn = 12},
        {.keys = "<Tab><click " + stripPoint(70, 5) + ">",
         .frame = 0,
         .windowColumn = 0,
         .cursorColumn = 0},
        {.keys = "<Tab><wheel 1>", .frame = 1, .windowColumn = 0, .cursorColumn = 0},
        {.keys = "<Tab><wheel -1>", .frame = 15, .windowColumn = 0, .cursorColumn = 0},
        {.keys = "<Tab><wheel 18>", .frame = 2, .windowColumn = 0, .cursorColumn = 0},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        while (run.pass()) {
        }
        EXPECT_EQ(run.state().frame, c.frame) << c.keys;
        EXPECT_EQ(run.state().windowColumn, c.windowColumn) << c.keys;
        EXPECT_EQ(run.state().cursorColumn, c.cursorColumn) << c.keys;
        EXPECT_EQ(test::labelNumber(run), std::to_string(c.frame)) << c.keys;
    }
}

// A drag shows as painting with the keys does, in both views, and is one undo step.
TEST(Mouse, ADragIsOneUndoStep) {
    TempFolder folder;
    test::Run run("4<drag " + editPoint(0, 3) + " " + editPoint(6, 3) + ">ju");
    ASSERT_TRUE(run.start());
    run.pass();  // "4"
    PictureStore::Packed before{};
    run.editor().model.store.pack(before);
    const UndoView viewBefore = viewOf(run.state());
    run.pass();  // the drag, then "j"
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(run.editor().model.store.cell(c, 3, 0), 3);
        EXPECT_EQ(run.pixel(16 * c + 30, 16 * 3 + 70), colours::text);  // the edit cell
        EXPECT_EQ(run.pixel(2 * c + 50, 2 * 3 + 348), shadeColour(3));  // the strip dot
    }
    EXPECT_EQ(run.app->history.undoable(), 2);
    run.pass();  // "u"
    PictureStore::Packed now{};
    run.editor().model.store.pack(now);
    EXPECT_TRUE(now == before);
    EXPECT_TRUE(viewOf(run.state()) == viewBefore);
    EXPECT_EQ(test::messageLine(run),
              "R\x81"
              "ckg\x84ngig: Malen mit der Maus");
}

}  // namespace
}  // namespace qv
