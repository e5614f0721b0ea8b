#include <gtest/gtest.h>

#include "picture/colours.h"
#include "picture/views.h"
#include "support/headless_run.h"
#include "support/invariants.h"

namespace qv {
namespace {

using test::TempFolder;

// Keys without a command change nothing; the cursor's strip dot shows its shade again.
TEST(MainLoop, UnknownKeysChangeNothing) {
    for (const char* key : {"j", "<F5>", "E", "A", "<F12>", "<C-Home>", "<code 200>"}) {
        TempFolder folder;
        test::Run run(std::string("<wait 150>") + key);
        ASSERT_TRUE(run.start());
        run.editor().model.store.setCell(0, 1, 0, 2);
        EditorState before = run.state();
        EXPECT_TRUE(run.pass());
        const EditorState& after = run.state();
        EXPECT_EQ(after.windowColumn, before.windowColumn);
        EXPECT_EQ(after.cursorRow, before.cursorRow);
        EXPECT_EQ(after.paintShade, before.paintShade);
        EXPECT_EQ(run.editor().model.store.cell(0, 1, 0), 2) << key;
        EXPECT_EQ(run.pixel(50, 350), shadeColour(2)) << key;
        EXPECT_EQ(test::brokenInvariant(run.editor()), "");
    }
}

// The blink switches between colours 11 and 8 every tenth of a second.
TEST(MainLoop, BlinkFollowsTheClock) {
    TempFolder folder;
    test::Run run("<wait 30><shot a.png>x");
    ASSERT_TRUE(run.start());
    // Start-up ends at 12:00:01.050; the blink colour is decided by tenths of seconds.
    run.editor().model.state.cursorRow = 1;
    blinkCursor(run.editor());
    int first = run.pixel(50, 350);
    run.headless.waitMs(100);
    blinkCursor(run.editor());
    int second = run.pixel(50, 350);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first == colours::cursor || first == colours::bed);
    EXPECT_TRUE(second == colours::cursor || second == colours::bed);
    // The outline above the window lies outside the picture, on pixel row 347.
    EXPECT_EQ(run.pixel(60, 347), second);
}

TEST(MainLoop, CursorAboveFirstRowIsMovedDown) {
    TempFolder folder;
    test::Run run("x");
    ASSERT_TRUE(run.start());
    setCursor(run.editor(), 3, 0);
    run.pass();
    EXPECT_EQ(run.state().cursorRow, 1);
    EXPECT_EQ(run.state().cursorColumn, 3);
}

TEST(AskYesNo, OnlyJAndNAnswer) {
    struct Case {
        std::string keys;
        bool answer;
        int keysLeft;
    };
    const Case cases[] = {
        {.keys = "Jy<Enter><Esc>nx", .answer = false, .keysLeft = 1},
        {.keys = "Nj", .answer = true, .keysLeft = 0},
        {.keys = "<F1>jn",
         .answer = true,
         .keysLeft = 1},  // the two characters of F1 are each ignored
        // Each character is tested alone, the scan code of an extended key too: 106 is the
        // code of "j", 110 that of "n" (no key of the windowed program sends these codes).
        {.keys = "<scan 106>n", .answer = true, .keysLeft = 1},
        {.keys = "<scan 110>j", .answer = false, .keysLeft = 1},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(askYesNo(run.editor(), "Frage ?"), c.answer) << c.keys;
        EXPECT_EQ(run.headless.keysLeft(), static_cast<size_t>(c.keysLeft)) << c.keys;
        // The message line is cleared, the label drawn again.
        for (int x = 314; x <= 591; ++x) ASSERT_EQ(run.pixel(x, 175), colours::background);
    }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A message longer than the line (a long file name) is cut at the line's end, x 591.
TEST(MessageLine, LongTextStopsAtTheLineEnd) {
    test::TempFolder folder;
    test::Run run("");
    ASSERT_TRUE(run.start());
    showMessage(run.editor(), std::string(40, 'W'));
    bool drawnInside = false;
    for (int y = 170; y <= 177; ++y) {
        for (int x = 592; x <= 597; ++x) EXPECT_EQ(run.pixel(x, y), colours::background) << x;
        for (int x = 598; x <= 601; ++x) EXPECT_EQ(run.pixel(x, y), colours::panelFrame) << x;
        for (int x = 580; x <= 591; ++x) drawnInside |= run.pixel(x, y) == colours::text;
    }
    EXPECT_TRUE(drawnInside);
    clearMessageLine(run.editor());
    for (int x = 314; x <= 639; ++x) EXPECT_NE(run.pixel(x, 172), colours::text) << x;
}

}  // namespace
}  // namespace qv
