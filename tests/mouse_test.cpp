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
        {"<click " + editPoint(5, 7) + ">", {0, 0, 5, 7}, 0, {}},
        {"<click 42 100>", {0, 0, 0, 2}, 0, {}},
        // Row 0 is out of reach with firstRow 1, as for the keys; with /0 it is not.
        {"<click " + editPoint(3, 0) + ">", {0, 0, 3, 1}, 0, {}},
        {"<click " + editPoint(3, 0) + ">", {0, 0, 3, 0}, 0, {}, true},
        // Outside the window and the strip: nothing.
        {"<click 600 20><click 290 200>", {0, 0, 0, 1}, 0, {}},
        // A drag paints every cell it passes, the cursor on the last one.
        {"3<drag " + editPoint(1, 2) + " " + editPoint(4, 2) + ">",
         {0, 0, 4, 2},
         2,
         {{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"3<drag " + editPoint(2, 3) + " " + editPoint(5, 5) + ">",
         {0, 0, 5, 5},
         2,
         {{0, 1}, {2, 3}, {3, 3}, {3, 4}, {4, 4}, {4, 5}, {5, 5}}},
        // Out of the window and back: only cells inside are painted.
        {"3<drag " + editPoint(14, 4) + " " + editPoint(18, 4) + ">",
         {0, 0, 15, 4},
         2,
         {{0, 1}, {14, 4}, {15, 4}}},
        // Through row 0 with firstRow 1: row 0 is left alone.
        {"3<drag " + editPoint(6, 1) + " " + editPoint(8, 0) + ">",
         {0, 0, 7, 1},
         2,
         {{0, 1}, {6, 1}, {7, 1}}},
        // A right click picks the cell's shade, in the window and on the strip.
        {"<End><rclick " + editPoint(4, 12) + ">", {240, 16, 15, 15}, 1, {}},
        {"<rclick " + stripPoint(20, 12) + ">", {0, 0, 0, 1}, 3, {}},
        // A strip click brings the window there, centred where it can be, cursor on the cell.
        {"<click " + stripPoint(100, 20) + ">", {96, 16, 4, 4}, 0, {}},
        {"<click " + stripPoint(250, 2) + ">", {240, 0, 10, 2}, 0, {}},
        {"<click " + stripPoint(3, 0) + ">", {0, 0, 3, 1}, 0, {}},
        {"<click " + stripPoint(17, 13) + ">", {8, 8, 9, 5}, 0, {}},
        // The wheel: 8 columns a notch, away from the user to the left.
        {"<PgDn><PgDn><PgDn><PgDn><wheel 2>", {48, 0, 0, 1}, 0, {}},
        {"<wheel -3>", {24, 0, 0, 1}, 0, {}},
        {"<wheel 1><End><wheel -5>", {240, 16, 15, 15}, 0, {}},
        // In a dialogue the mouse does nothing.
        {"d<click " + editPoint(5, 5) + "><drag 40 100 200 200>n", {0, 0, 0, 1}, 0, {}},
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
        {"<Tab><click " + stripPoint(60, 5) + ">", 0, 48, 12},
        {"<Tab><click " + stripPoint(70, 5) + ">", 0, 0, 0},
        {"<Tab><wheel 1>", 1, 0, 0},
        {"<Tab><wheel -1>", 15, 0, 0},
        {"<Tab><wheel 18>", 2, 0, 0},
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
    test::Run run("4<drag " + editPoint(0, 3) + " " + editPoint(6, 3) + ">xu");
    ASSERT_TRUE(run.start());
    run.pass();  // "4"
    PictureStore::Packed before{};
    run.editor().model.store.pack(before);
    const UndoView viewBefore = viewOf(run.state());
    run.pass();  // the drag, then "x"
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
