#include <gtest/gtest.h>

#include "picture/colours.h"
#include "support/headless_run.h"
#include "support/invariants.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::TempFolder;

struct Where {
    bool filmMode;
    int logo, frame, windowColumn, windowRow, cursorColumn, cursorRow;
};

std::string describe(const EditorState& s) {
    return std::to_string(s.filmMode) + " logo " + std::to_string(s.logo) + " frame " +
           std::to_string(s.frame) + " window " + std::to_string(s.windowColumn) + "," +
           std::to_string(s.windowRow) + " cursor " + std::to_string(s.cursorColumn) + "," +
           std::to_string(s.cursorRow);
}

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
    struct Case {
        std::string keys;
        int windowColumn, windowRow, cursorColumn, cursorRow;  // start, in logo mode
        Where end;
        bool slashZero = false;
    };
    const Case cases[] = {
        {"<F3>", 40, 8, 3, 4, {false, 2, 0, 40, 8, 3, 4}},
        {"<F4><F1>", 0, 0, 0, 1, {false, 0, 0, 0, 0, 0, 1}},
        {"<Tab><F2>", 0, 0, 0, 1, {true, 0, 0, 0, 0, 0, 1}},
        {"<C-PgUp>", 0, 0, 5, 5, {false, 0, 0, 0, 0, 5, 5}},
        {"<C-PgDn>", 0, 0, 5, 5, {false, 0, 0, 0, 0, 5, 5}},
        {"<PgDn><wait 10>", 232, 0, 2, 3, {false, 0, 0, 240, 0, 2, 3}},
        {"<PgDn><wait 10>", 240, 0, 2, 3, {false, 0, 0, 240, 0, 2, 3}},
        {"<PgDn><wait 10>", 0, 0, 2, 3, {false, 0, 0, 16, 0, 2, 3}},
        {"<PgUp><wait 10>", 24, 0, 2, 3, {false, 0, 0, 0, 0, 2, 3}},
        {"<PgUp><wait 10>", 8, 0, 2, 3, {false, 0, 0, 0, 0, 2, 3}},
        {"<PgUp><wait 10>", 48, 0, 2, 3, {false, 0, 0, 32, 0, 2, 3}},
        {"<PgUp><wait 10>", 40, 0, 2, 3, {false, 0, 0, 16, 0, 2, 3}},
        {"<PgUp><wait 10>", 0, 0, 2, 3, {false, 0, 0, 0, 0, 2, 3}},
        {"<Right>", 0, 0, 4, 4, {false, 0, 0, 0, 0, 5, 4}},
        {"<Right>", 0, 0, 15, 4, {false, 0, 0, 8, 0, 8, 4}},
        {"<Right>", 240, 0, 15, 4, {false, 0, 0, 240, 0, 15, 4}},
        {"<Left>", 8, 0, 0, 4, {false, 0, 0, 0, 0, 7, 4}},
        {"<Left>", 0, 0, 0, 4, {false, 0, 0, 0, 0, 0, 4}},
        {"<Down>", 0, 0, 4, 15, {false, 0, 0, 0, 8, 4, 8}},
        {"<Down>", 0, 16, 4, 15, {false, 0, 0, 0, 16, 4, 15}},
        {"<Up>", 0, 16, 4, 0, {false, 0, 0, 0, 8, 4, 7}},
        {"<Up>", 0, 0, 4, 1, {false, 0, 0, 0, 0, 4, 1}},  // first-row rule
        {"<Up>", 0, 0, 4, 1, {false, 0, 0, 0, 0, 4, 0}, true},
        {"<Home>", 96, 16, 9, 9, {false, 0, 0, 0, 0, 0, 1}},
        {"<Home>", 96, 16, 9, 9, {false, 0, 0, 0, 0, 0, 0}, true},
        {"<End>", 0, 0, 0, 1, {false, 0, 0, 240, 16, 15, 15}},
        {"<Tab><End><Home>", 0, 0, 0, 1, {true, 0, 0, 0, 0, 0, 1}},
        {"<Tab><End>", 0, 0, 0, 1, {true, 0, 0, 48, 16, 15, 15}},
        {"<Tab><End><Right><Down>", 0, 0, 0, 1, {true, 0, 0, 48, 16, 15, 15}},
        {"<Tab><Right><Right><Right><Right><Right><Right><Right><Right><Right><Right><Right><Right>"
         "<Right><Right><Right><Right>",
         0,
         0,
         0,
         1,
         {true, 0, 0, 8, 0, 8, 1}},
        {"<Tab><PgDn>", 0, 0, 6, 6, {true, 0, 15, 0, 0, 0, 1}},
        {"<Tab><PgDn><PgUp>", 0, 0, 6, 6, {true, 0, 0, 0, 0, 0, 1}},
        {"<Tab><PgUp><PgUp>", 0, 0, 6, 6, {true, 0, 2, 0, 0, 0, 1}},
        {"<Tab><End><PgUp>", 0, 0, 6, 6, {true, 0, 1, 48, 16, 15, 15}},
        {"<F4><Tab>", 240, 16, 7, 7, {true, 0, 0, 0, 0, 0, 1}},
        {"<Tab><PgUp><Tab>", 0, 0, 7, 7, {false, 0, 0, 0, 0, 0, 1}},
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
        std::string keys, number, word;
    };
    const Case cases[] = {
        {"<F3>", "3", ":Logo"},
        {"<Tab>", "0", ":Film"},
        {"<Tab><PgDn>", "15", ":Film"},
        {"<Tab><PgDn><PgUp>", "0", ":Film"},
        {"<Tab><PgUp><PgUp><PgUp>", "3", ":Film"},
        {"<Tab><Tab>", "1", ":Logo"},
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
        int x, plane;  // the store cell shown as picture cell (2, 3)
    };
    const Case cases[] = {
        {"<F2>", 2, 1},
        {"<F4>", 2, 3},
        {"<Tab><PgUp>", 66, 0},
        {"<Tab><PgDn>", 194, 3},
        {"<Tab><PgUp><PgUp><PgUp><PgUp><PgUp>", 66, 1},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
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
    const Case cases[] = {
        {" <Left>", 8, 0, 4, 8, 4, 7, 4},
        {" <Right>", 0, 3, 4, 3, 4, 4, 4},
        {" <Right>", 240, 15, 4, -1, -1, 255, 4},
        {" <Up>", 0, 3, 1, 3, 1, 3, 1},  // painted, then back on row 1
        {" <Down>", 0, 3, 1, 3, 1, 3, 2},
        {"  <Right>", 0, 3, 4, -1, -1, 4, 4},  // draw mode off again
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        test::place(run.editor(), c.windowColumn, 0, c.cursorColumn, c.cursorRow);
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
        EXPECT_EQ(painted > 0, c.paintedColumn >= 0) << c.keys;
        EXPECT_EQ(run.editor().model.cursorPictureColumn(), c.endColumn) << c.keys;
        EXPECT_EQ(run.editor().model.cursorPictureRow(), c.endRow) << c.keys;
    }
}

// The page scroll skips the edit window redraw while the next key waits.
TEST(Navigation, PageScrollRedrawsOnlyWhenNoKeyWaits) {
    TempFolder folder;
    test::Run run("<PgDn><PgDn><wait 10>");
    ASSERT_TRUE(run.start());
    run.editor().model.store.setCell(16, 1, 0, 3);
    run.editor().model.store.setCell(32, 1, 0, 2);
    const int x = 30, y = 16 + 70;  // inside edit window cell (0, 1)
    int before = run.pixel(x, y);
    ASSERT_TRUE(run.pass());
    EXPECT_EQ(run.state().windowColumn, 16);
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
    e.model.store.setCell(5, 3, 3, 1);
    test::place(e, 240, 16, 3, 3);
    ASSERT_TRUE(run.pass());
    ASSERT_TRUE(run.pass());
    EXPECT_EQ(run.pixel(16 * 5 + 30, 16 * 3 + 70), shadeColour(2));
    // The strip is 64 columns wide; columns 64..255 show the background.
    EXPECT_EQ(run.pixel(2 * 5 + 50, 2 * 3 + 348), shadeColour(2));
    for (int px : {178, 300, 561})
        for (int py : {348, 380, 411}) EXPECT_EQ(run.pixel(px, py), colours::background);
    EXPECT_EQ(test::brokenInvariant(e), "");
}

struct Playback {
    std::string keys;
    int startFrame;
    int endFrame;
};

// The playback steps at least once, stops at a key, drops that key whole and shows the
// frame where it stopped.
TEST(Navigation, PlaybackStopsAtAKeyAndDropsIt) {
    const Playback cases[] = {
        {"<C-PgUp>x", 15, 0},          {"<C-PgUp>4", 15, 0},         {"<C-PgUp><Right>", 15, 0},
        {"<C-PgUp><F1>", 15, 0},       {"<C-PgDn><Esc>", 0, 15},     {"<C-PgDn><wait 700>x", 14, 9},
        {"<C-PgUp><wait 300>x", 3, 6}, {"<C-PgUp><scan 52>", 15, 0},  // the scan code is that of
                                                                      // "4"
    };
    for (const Playback& c : cases) {
        TempFolder folder;
        test::Run run("<Tab>" + c.keys);
        ASSERT_TRUE(run.start());
        ASSERT_TRUE(run.pass());
        Editor& e = run.editor();
        e.model.state.frame = static_cast<int16_t>(c.startFrame);
        int endX = (c.endFrame % 4) * 64, endPlane = c.endFrame / 4;
        e.model.store.setCell(endX + 1, 1, endPlane, 3);
        long long started = run.headless.nowMs();
        EXPECT_EQ(test::passChecked(run), "") << c.keys;
        EXPECT_EQ(run.state().frame, c.endFrame) << c.keys;
        EXPECT_GE(run.headless.nowMs() - started, 200) << c.keys;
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
    test::Run run("<Tab><C-PgUp>");
    ASSERT_TRUE(run.start());
    EXPECT_EQ(test::passChecked(run), "");
    EXPECT_EQ(test::messageLine(run),
              "Taste dr\x81"
              "cken");
    EXPECT_EQ(run.state().frame, 1);
}

}  // namespace
}  // namespace qv
