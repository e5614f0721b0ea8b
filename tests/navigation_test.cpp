/*
 * Feeds key tokens to the editor through test::Run and checks where window, cursor, logo and frame
 * end up, what the label and both views show, and which cells get painted. Most tests start the
 * run, set store or state by hand, let the keys run and then read state or pixels. The setting has
 * to come after start and before the pass that takes the key under test. Pixels are read 16 per
 * cell from (30, 70) in the edit window and 2 per cell from (50, 348) on the strip.
 */
#include <gtest/gtest.h>

#include "picture/colours.h"
#include "support/headless_run.h"
#include "support/invariants.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::TempFolder;

// The state expected at the end of a case. Logos count from 0 here, although the label counts them
// from 1. The cursor is relative to the window: its picture column is windowColumn + cursorColumn.
struct Where {
    bool filmMode;
    int logo, frame, windowColumn, windowRow, cursorColumn, cursorRow;
};

// As text, all seven values take part in one comparison and all are printed on a failure, for
// example "0 logo 2 frame 0 window 40,8 cursor 3,4" after F3.
std::string describe(const EditorState& s) {
    return std::to_string(s.filmMode) + " logo " + std::to_string(s.logo) + " frame " +
           std::to_string(s.frame) + " window " + std::to_string(s.windowColumn) + "," +
           std::to_string(s.windowRow) + " cursor " + std::to_string(s.cursorColumn) + "," +
           std::to_string(s.cursorRow);
}

// Goes through an EditorState and the overload above, so expected and actual text cannot differ in
// format. Fields not set here do not enter the text.
std::string describe(const Where& w) {
    EditorState s;
    s.filmMode = w.filmMode;
    s.logo = static_cast<int16_t>(w.logo);
    s.frame = static_cast<int16_t>(w.frame);
    s.windowColumn = static_cast<int16_t>(w.windowColumn);
    s.windowRow = static_cast<int16_t>(w.windowRow);
    s.cursorColumn = static_cast<int16_t>(w.cursorColumn);
    s.cursorRow = static_cast<int16_t>(w.cursorRow);
    return describe(s);
}

// Where each key leaves window and cursor, from a given start.
TEST(Navigation, KeysMoveWindowAndCursor) {
    // A step over the window's edge scrolls it by 8 and sets the cursor so that its picture cell
    // moves by one: window 0, cursor 15 becomes window 8, cursor 8, which is column 16. The last
    // window column is 256 - 16 = 240 for a logo and 64 - 16 = 48 for a frame; the last window row
    // is 32 - 16 = 16.
    struct Case {
        std::string keys;
        int windowColumn, windowRow, cursorColumn, cursorRow;  // start, in logo mode
        // Tab, in both directions, sends window and cursor to the top left and sets logo and frame
        // to 0. A frame step keeps the position instead: after End it is still window 48, 16 and
        // cursor 15, 15.
        Where end;
        // With /0 the cursor can reach row 0; without it, it goes no higher than picture row 1.
        bool slashZero = false;
    };
    // A page up lands on a multiple of 16: 40 - 16 = 24 becomes 16. A page down from 232 stops at
    // 240. In film mode the same keys step through a ring of 16 frames, PgUp forward and PgDn
    // back, so PgDn from frame 0 gives 15. F2 does nothing in film mode, nor do the playback keys
    // in logo mode.
    const Case cases[] = {
        {.keys = "<F3>",
         .windowColumn = 40,
         .windowRow = 8,
         .cursorColumn = 3,
         .cursorRow = 4,
         .end = {false, 2, 0, 40, 8, 3, 4}},
        {.keys = "<F4><F1>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 0,
         .cursorRow = 1,
         .end = {false, 0, 0, 0, 0, 0, 1}},
        {.keys = "<Tab><F2>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 0,
         .cursorRow = 1,
         .end = {true, 0, 0, 0, 0, 0, 1}},
        {.keys = "<C-PgUp>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 5,
         .cursorRow = 5,
         .end = {false, 0, 0, 0, 0, 5, 5}},
        {.keys = "<C-PgDn>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 5,
         .cursorRow = 5,
         .end = {false, 0, 0, 0, 0, 5, 5}},
        {.keys = "<PgDn><wait 10>",
         .windowColumn = 232,
         .windowRow = 0,
         .cursorColumn = 2,
         .cursorRow = 3,
         .end = {false, 0, 0, 240, 0, 2, 3}},
        {.keys = "<PgDn><wait 10>",
         .windowColumn = 240,
         .windowRow = 0,
         .cursorColumn = 2,
         .cursorRow = 3,
         .end = {false, 0, 0, 240, 0, 2, 3}},
        {.keys = "<PgDn><wait 10>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 2,
         .cursorRow = 3,
         .end = {false, 0, 0, 16, 0, 2, 3}},
        {.keys = "<PgUp><wait 10>",
         .windowColumn = 24,
         .windowRow = 0,
         .cursorColumn = 2,
         .cursorRow = 3,
         .end = {false, 0, 0, 0, 0, 2, 3}},
        {.keys = "<PgUp><wait 10>",
         .windowColumn = 8,
         .windowRow = 0,
         .cursorColumn = 2,
         .cursorRow = 3,
         .end = {false, 0, 0, 0, 0, 2, 3}},
        {.keys = "<PgUp><wait 10>",
         .windowColumn = 48,
         .windowRow = 0,
         .cursorColumn = 2,
         .cursorRow = 3,
         .end = {false, 0, 0, 32, 0, 2, 3}},
        {.keys = "<PgUp><wait 10>",
         .windowColumn = 40,
         .windowRow = 0,
         .cursorColumn = 2,
         .cursorRow = 3,
         .end = {false, 0, 0, 16, 0, 2, 3}},
        {.keys = "<PgUp><wait 10>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 2,
         .cursorRow = 3,
         .end = {false, 0, 0, 0, 0, 2, 3}},
        {.keys = "<Right>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 4,
         .cursorRow = 4,
         .end = {false, 0, 0, 0, 0, 5, 4}},
        {.keys = "<Right>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 15,
         .cursorRow = 4,
         .end = {false, 0, 0, 8, 0, 8, 4}},
        {.keys = "<Right>",
         .windowColumn = 240,
         .windowRow = 0,
         .cursorColumn = 15,
         .cursorRow = 4,
         .end = {false, 0, 0, 240, 0, 15, 4}},
        {.keys = "<Left>",
         .windowColumn = 8,
         .windowRow = 0,
         .cursorColumn = 0,
         .cursorRow = 4,
         .end = {false, 0, 0, 0, 0, 7, 4}},
        {.keys = "<Left>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 0,
         .cursorRow = 4,
         .end = {false, 0, 0, 0, 0, 0, 4}},
        {.keys = "<Down>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 4,
         .cursorRow = 15,
         .end = {false, 0, 0, 0, 8, 4, 8}},
        {.keys = "<Down>",
         .windowColumn = 0,
         .windowRow = 16,
         .cursorColumn = 4,
         .cursorRow = 15,
         .end = {false, 0, 0, 0, 16, 4, 15}},
        {.keys = "<Up>",
         .windowColumn = 0,
         .windowRow = 16,
         .cursorColumn = 4,
         .cursorRow = 0,
         .end = {false, 0, 0, 0, 8, 4, 7}},
        {.keys = "<Up>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 4,
         .cursorRow = 1,
         .end = {false, 0, 0, 0, 0, 4, 1}},  // first-row rule
        {.keys = "<Up>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 4,
         .cursorRow = 1,
         .end = {false, 0, 0, 0, 0, 4, 0},
         .slashZero = true},
        {.keys = "<Home>",
         .windowColumn = 96,
         .windowRow = 16,
         .cursorColumn = 9,
         .cursorRow = 9,
         .end = {false, 0, 0, 0, 0, 0, 1}},
        {.keys = "<Home>",
         .windowColumn = 96,
         .windowRow = 16,
         .cursorColumn = 9,
         .cursorRow = 9,
         .end = {false, 0, 0, 0, 0, 0, 0},
         .slashZero = true},
        {.keys = "<End>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 0,
         .cursorRow = 1,
         .end = {false, 0, 0, 240, 16, 15, 15}},
        {.keys = "<Tab><End><Home>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 0,
         .cursorRow = 1,
         .end = {true, 0, 0, 0, 0, 0, 1}},
        {.keys = "<Tab><End>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 0,
         .cursorRow = 1,
         .end = {true, 0, 0, 48, 16, 15, 15}},
        {.keys = "<Tab><End><Right><Down>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 0,
         .cursorRow = 1,
         .end = {true, 0, 0, 48, 16, 15, 15}},
        {.keys = "<Tab><Right><Right><Right><Right><Right><Right><Right><Right><Right><Right><"
                 "Right><Right>"
                 "<Right><Right><Right><Right>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 0,
         .cursorRow = 1,
         .end = {true, 0, 0, 8, 0, 8, 1}},
        {.keys = "<Tab><PgDn>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 6,
         .cursorRow = 6,
         .end = {true, 0, 15, 0, 0, 0, 1}},
        {.keys = "<Tab><PgDn><PgUp>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 6,
         .cursorRow = 6,
         .end = {true, 0, 0, 0, 0, 0, 1}},
        {.keys = "<Tab><PgUp><PgUp>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 6,
         .cursorRow = 6,
         .end = {true, 0, 2, 0, 0, 0, 1}},
        {.keys = "<Tab><End><PgUp>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 6,
         .cursorRow = 6,
         .end = {true, 0, 1, 48, 16, 15, 15}},
        {.keys = "<F4><Tab>",
         .windowColumn = 240,
         .windowRow = 16,
         .cursorColumn = 7,
         .cursorRow = 7,
         .end = {true, 0, 0, 0, 0, 0, 1}},
        {.keys = "<Tab><PgUp><Tab>",
         .windowColumn = 0,
         .windowRow = 0,
         .cursorColumn = 7,
         .cursorRow = 7,
         .end = {false, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::vector<std::string> args;
        if (c.slashZero) args.push_back("/0");
        test::Run run(c.keys, args);
        ASSERT_TRUE(run.start());
        test::place(run.editor(), c.windowColumn, c.windowRow, c.cursorColumn, c.cursorRow);
        EXPECT_EQ(test::passChecked(run), "") << c.keys;
        EXPECT_EQ(describe(run.state()), describe(c.end)) << c.keys;
        EXPECT_EQ(test::messageLine(run), "") << c.keys;
    }
}

// The label counts logos from 1 and frames from 0.
TEST(Navigation, LabelNamesLogoOrFrame) {
    struct Case {
        // The number is logo + 1, so F3, which selects logo 2, reads 3. A frame is shown as it is:
        // PgDn from frame 0 reads 15.
        std::string keys, number, word;
    };
    const Case cases[] = {
        {.keys = "<F3>", .number = "3", .word = ":Logo"},
        {.keys = "<Tab>", .number = "0", .word = ":Film"},
        {.keys = "<Tab><PgDn>", .number = "15", .word = ":Film"},
        {.keys = "<Tab><PgDn><PgUp>", .number = "0", .word = ":Film"},
        {.keys = "<Tab><PgUp><PgUp><PgUp>", .number = "3", .word = ":Film"},
        {.keys = "<Tab><Tab>", .number = "1", .word = ":Logo"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(test::passChecked(run), "");
        EXPECT_EQ(test::labelNumber(run), c.number) << c.keys;
        EXPECT_EQ(test::labelWord(run), c.word) << c.keys;
    }
}

// Logo selection and frame steps show the new picture in both views.
TEST(Navigation, NewPictureIsShown) {
    struct Case {
        std::string keys;
        // Frame f starts at column (f % 4) * 64 of plane f / 4. Five steps forward give frame 5,
        // column 64 of plane 1, so picture column 2 is x 66. A logo is a whole plane, with x
        // unchanged.
        int x, plane;  // the store cell shown as picture cell (2, 3)
    };
    const Case cases[] = {
        {.keys = "<F2>", .x = 2, .plane = 1},
        {.keys = "<F4>", .x = 2, .plane = 3},
        {.keys = "<Tab><PgUp>", .x = 66, .plane = 0},
        {.keys = "<Tab><PgDn>", .x = 194, .plane = 3},
        {.keys = "<Tab><PgUp><PgUp><PgUp><PgUp><PgUp>", .x = 66, .plane = 1},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        // In logo 0, shown at the start, this is not picture cell (2, 3). Its shade can reach the
        // two pixels below only if both views were redrawn from the new picture.
        run.editor().model.store.setCell(c.x, 3, c.plane, 3);
        EXPECT_EQ(test::passChecked(run), "");
        EXPECT_EQ(run.pixel(16 * 2 + 30, 16 * 3 + 70), shadeColour(3)) << c.keys;
        EXPECT_EQ(run.pixel(2 * 2 + 50, 2 * 3 + 348), shadeColour(3)) << c.keys;
    }
}

// In draw mode a step paints the cell it leaves; a step that cannot move paints nothing.
TEST(Navigation, DrawModeStepPaintsTheCellLeft) {
    struct Case {
        std::string keys;
        int windowColumn, cursorColumn, cursorRow;
        int paintedColumn, paintedRow;  // -1: nothing painted
        int endColumn, endRow;          // cursor's picture cell afterwards
    };
    // One space switches draw mode on, a second one off. At column 255 a step right has nowhere to
    // go and paints nothing. Up from row 1 does paint, and the first-row rule then brings the
    // cursor back, so the painted cell and the end cell are the same.
    const Case cases[] = {
        {.keys = " <Left>",
         .windowColumn = 8,
         .cursorColumn = 0,
         .cursorRow = 4,
         .paintedColumn = 8,
         .paintedRow = 4,
         .endColumn = 7,
         .endRow = 4},
        {.keys = " <Right>",
         .windowColumn = 0,
         .cursorColumn = 3,
         .cursorRow = 4,
         .paintedColumn = 3,
         .paintedRow = 4,
         .endColumn = 4,
         .endRow = 4},
        {.keys = " <Right>",
         .windowColumn = 240,
         .cursorColumn = 15,
         .cursorRow = 4,
         .paintedColumn = -1,
         .paintedRow = -1,
         .endColumn = 255,
         .endRow = 4},
        {.keys = " <Up>",
         .windowColumn = 0,
         .cursorColumn = 3,
         .cursorRow = 1,
         .paintedColumn = 3,
         .paintedRow = 1,
         .endColumn = 3,
         .endRow = 1},  // painted, then back on row 1
        {.keys = " <Down>",
         .windowColumn = 0,
         .cursorColumn = 3,
         .cursorRow = 1,
         .paintedColumn = 3,
         .paintedRow = 1,
         .endColumn = 3,
         .endRow = 2},
        {.keys = "  <Right>",
         .windowColumn = 0,
         .cursorColumn = 3,
         .cursorRow = 4,
         .paintedColumn = -1,
         .paintedRow = -1,
         .endColumn = 4,
         .endRow = 4},  // draw mode off again
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        test::place(run.editor(), c.windowColumn, 0, c.cursorColumn, c.cursorRow);
        // The shade must not be 0, because the scan below finds painted cells by their not being
        // empty.
        run.state().paintShade = 2;
        EXPECT_EQ(test::passChecked(run), "") << c.keys;
        int painted = 0;
        for (int x = 0; x <= 255; ++x)
            for (int y = 0; y <= 31; ++y)
                if (run.editor().model.pictureCell(x, y) != 0) {
                    ++painted;
                    EXPECT_EQ(x, c.paintedColumn) << c.keys;
                    EXPECT_EQ(y, c.paintedRow) << c.keys;
                    EXPECT_EQ(run.editor().model.pictureCell(x, y), 2) << c.keys;
                }
        // The checks in the loop run only for cells that are not empty, so a step that fails to
        // paint would pass them all; this line catches it.
        EXPECT_EQ(painted > 0, c.paintedColumn >= 0) << c.keys;
        EXPECT_EQ(run.editor().model.cursorPictureColumn(), c.endColumn) << c.keys;
        EXPECT_EQ(run.editor().model.cursorPictureRow(), c.endRow) << c.keys;
    }
}

// The page scroll skips the edit window redraw while the next key waits.
TEST(Navigation, PageScrollRedrawsOnlyWhenNoKeyWaits) {
    TempFolder folder;
    // The first scroll has the second page key waiting behind it; the wait token leaves the second
    // scroll without one.
    test::Run run("<PgDn><PgDn><wait 10>");
    ASSERT_TRUE(run.start());
    // Columns 16 and 32 are the first window columns after one and two scrolls, so the pixel tells
    // by its shade which scroll was drawn.
    run.editor().model.store.setCell(16, 1, 0, 3);
    run.editor().model.store.setCell(32, 1, 0, 2);
    const int x = 30, y = 16 + 70;  // inside edit window cell (0, 1)
    int before = run.pixel(x, y);
    ASSERT_TRUE(run.pass());
    EXPECT_EQ(run.state().windowColumn, 16);
    // The window has moved to column 16 in the state, but the pixel is still the old one; a redraw
    // would show shade 3.
    EXPECT_EQ(run.pixel(x, y), before);
    ASSERT_TRUE(run.pass());
    EXPECT_EQ(run.state().windowColumn, 32);
    EXPECT_EQ(run.pixel(x, y), shadeColour(2));
}

// Tab shows the same bytes the other way: frame 0 is the first quarter of logo 0.
TEST(Navigation, TabSwitchesTheView) {
    TempFolder folder;
    test::Run run("<F4><Tab>");
    ASSERT_TRUE(run.start());
    Editor& e = run.editor();
    test::fillRandom(e.model.store, 7);
    e.model.store.setCell(5, 3, 0, 2);
    // The same cell of logo 3, which F4 selects, gets another shade: a view still on that plane
    // would show 1 and not 2. Both cells are set after the random filling, which could overwrite
    // them.
    e.model.store.setCell(5, 3, 3, 1);
    test::place(e, 240, 16, 3, 3);
    ASSERT_TRUE(run.pass());
    ASSERT_TRUE(run.pass());
    EXPECT_EQ(run.pixel(16 * 5 + 30, 16 * 3 + 70), shadeColour(2));
    // The strip is 64 columns wide; columns 64..255 show the background.
    EXPECT_EQ(run.pixel(2 * 5 + 50, 2 * 3 + 348), shadeColour(2));
    // 178 = 2 * 64 + 50 is the first pixel after the frame's 64 columns and 561 the last one of
    // column 255; 348 and 411 are the first and last pixel rows of the strip.
    for (int px : {178, 300, 561})
        for (int py : {348, 380, 411}) EXPECT_EQ(run.pixel(px, py), colours::background);
    EXPECT_EQ(test::brokenInvariant(e), "");
}

// startFrame is written into the state just before the playback key, and endFrame is where it has
// to stop. C-PgUp runs forward and C-PgDn back, and both wrap: 15 to 0 and 0 to 15.
struct Playback {
    std::string keys;
    int startFrame;
    int endFrame;
};

// The playback steps at least once, stops at a key, drops that key whole and shows the
// frame where it stopped.
TEST(Navigation, PlaybackStopsAtAKeyAndDropsIt) {
    // With the key already waiting, the playback makes a single step. With a wait in front it goes
    // further, from 14 back to 9 or from 3 on to 6.
    const Playback cases[] = {
        {.keys = "<C-PgUp>x", .startFrame = 15, .endFrame = 0},
        {.keys = "<C-PgUp>4", .startFrame = 15, .endFrame = 0},
        {.keys = "<C-PgUp><Right>", .startFrame = 15, .endFrame = 0},
        {.keys = "<C-PgUp><F1>", .startFrame = 15, .endFrame = 0},
        {.keys = "<C-PgDn><Esc>", .startFrame = 0, .endFrame = 15},
        {.keys = "<C-PgDn><wait 700>x", .startFrame = 14, .endFrame = 9},
        {.keys = "<C-PgUp><wait 300>x", .startFrame = 3, .endFrame = 6},
        {.keys = "<C-PgUp><scan 52>", .startFrame = 15, .endFrame = 0},  // the scan code is that of
                                                                         // "4"
    };
    for (const Playback& c : cases) {
        TempFolder folder;
        test::Run run("<Tab>" + c.keys);
        ASSERT_TRUE(run.start());
        // Takes the Tab, so that the frame can be set in film mode before the playback key is
        // read.
        ASSERT_TRUE(run.pass());
        Editor& e = run.editor();
        e.model.state.frame = static_cast<int16_t>(c.startFrame);
        // End frame 9 gives (9 % 4) * 64 = 64 and plane 9 / 4 = 2. The shade goes into cell (1, 1)
        // of that frame and is read back below from the edit window.
        int endX = (c.endFrame % 4) * 64, endPlane = c.endFrame / 4;
        e.model.store.setCell(endX + 1, 1, endPlane, 3);
        long long started = run.headless.nowMs();
        EXPECT_EQ(test::passChecked(run), "") << c.keys;
        EXPECT_EQ(run.state().frame, c.endFrame) << c.keys;
        // Even with the key waiting from the start, 200 ms must pass on the driver's clock.
        EXPECT_GE(run.headless.nowMs() - started, 200) << c.keys;
        // The playback has to take the key out of the queue; a key left there could still run as a
        // command.
        EXPECT_EQ(run.headless.keysLeft(), 0u) << c.keys;
        // Nothing ran for the key: no paint, no cursor step, no question.
        EXPECT_EQ(e.model.state.cursorColumn, 0) << c.keys;
        EXPECT_EQ(e.model.state.paintShade, 0) << c.keys;
        EXPECT_FALSE(e.model.state.drawMode) << c.keys;
        EXPECT_EQ(test::messageLine(run), "") << c.keys;
        EXPECT_EQ(run.pixel(16 + 30, 16 + 70), shadeColour(3)) << c.keys;
        EXPECT_EQ(test::labelNumber(run), std::to_string(c.endFrame)) << c.keys;
    }
}

TEST(Navigation, PlaybackAsksForAKey) {
    TempFolder folder;
    // No key follows, so the input runs out during the playback. The first step, from frame 0 to
    // 1, is made all the same, and the request for a key stays on the message line.
    test::Run run("<Tab><C-PgUp>");
    ASSERT_TRUE(run.start());
    EXPECT_EQ(test::passChecked(run), "");
    // The literal is split because a hex escape takes in every hex digit after it, and the c that
    // starts the next piece is one.
    EXPECT_EQ(test::messageLine(run),
              "Taste dr\x81"
              "cken");
    EXPECT_EQ(run.state().frame, 1);
}

}  // namespace
}  // namespace qv
