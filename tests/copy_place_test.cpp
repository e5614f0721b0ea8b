/*
 * Runs the editor without a screen on scripted keys and checks how whole logos, blocks of a logo
 * and film frames are copied and placed. The tests fill the picture store with a known pattern,
 * work out the expected store on their own and compare the two cell by cell, then look at pixels
 * for the prompt, the strip and the completion bar. In logo mode a command reads all its keys
 * within one pass. In film mode it stays pending over several passes until Enter completes it or
 * Esc cancels it, so those tests run pass after pass.
 */
#include "ops/copy_place.h"

#include <gtest/gtest.h>

#include <string>

#include "picture/colours.h"
#include "picture/views.h"
#include "support/headless_run.h"
#include "support/invariants.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::placeCursor;
using test::TempFolder;

// Every cell of every plane, row 0 included, some shade 0..3 that differs between planes.
void fillPattern(PictureStore& store) {
    // The fixed seed gives the same pattern on every run, so a failing cell can be reproduced. The
    // seed carries on from plane to plane, which makes the planes differ and a copy from the wrong
    // logo visible.
    uint32_t seed = 12345;
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 0; y <= lastRow; ++y) {
                // The multiplication wraps at 32 bits, which is well defined for unsigned values.
                // Bits 16 and 17 are taken because the lowest bits of such a generator repeat
                // after a few steps.
                seed = seed * 1103515245u + 12345u;
                store.setCell(x, y, z, static_cast<uint8_t>((seed >> 16) & 3));
            }
}

// Both corners belong to the area, so a width is x2 - x1 + 1.
bool areaIs(const test::Run& run, int x1, int y1, int x2, int y2, int colour) {
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (run.pixel(x, y) != colour) return false;
    return true;
}

// The message line shows exactly `text`, as showMessage draws it on a fresh screen.
bool messageShows(const test::Run& run, const char* text) {
    // A second editor without keys draws the text, and the two message areas are compared pixel by
    // pixel. Leftovers of a longer message therefore count as a difference. If the reference does
    // not start, the answer is false and not a match.
    test::Run reference("");
    if (!reference.start()) return false;
    showMessage(reference.editor(), text);
    for (int x = 314; x <= 591; ++x)
        for (int y = 170; y <= 189; ++y)
            if (run.pixel(x, y) != reference.pixel(x, y)) return false;
    return true;
}

bool messageLineClear(const test::Run& run) {
    return areaIs(run, 314, 170, 591, 189, colours::background);
}

// The strip preview shows rows firstRow..31 of the current picture.
bool stripShowsPicture(const test::Run& run, const Editor& e) {
    // The strip draws a cell two pixels wide and high, and one pixel of each cell is sampled:
    // column 10, row 5 is looked up at (70, 358).
    for (int x = 0; x <= e.model.state.lastColumn; ++x)
        for (int y = e.model.state.firstRow; y <= lastRow; ++y)
            if (run.pixel(2 * x + 50, 2 * y + 348) != shadeColour(e.model.pictureCell(x, y)))
                return false;
    return true;
}

// Merge keeps the darker or lighter of two cells by number, the higher shade, while place
// overwrites the target: shade 1 moved onto 3 leaves 3 after a merge and 1 after a place.
enum class Change { none, merge, place };

// One key script and its expected effect. The from and to fields are absolute places in the store.
// A copy brings the logo named by the key into the current one, and a place takes the current one
// to the named logo, so the current logo is toLogo for the first and fromLogo for the second.
struct LogoCase {
    const char* keys;
    int logo;
    int cursorColumn;
    Change change;
    int fromLogo, fromX, toLogo, toX, width;
    size_t keysLeft;
};

constexpr int whole = PictureStore::columns;

// Blocks are 32 columns wide and the digit counts from 1, while the other end is the block under
// the cursor. "C<F4>3" with the cursor at 100 reads from (3 - 1) * 32 = 64 in logo 3 and writes to
// 100 / 32 * 32 = 96 in logo 0. Rows without a change have width 0, so the expected store stays as
// it was.
const LogoCase logoCases[] = {
    {.keys = "c<F3>",
     .logo = 1,
     .cursorColumn = 0,
     .change = Change::merge,
     .fromLogo = 2,
     .fromX = 0,
     .toLogo = 1,
     .toX = 0,
     .width = whole,
     .keysLeft = 0},
    {.keys = "c<F2>",
     .logo = 1,
     .cursorColumn = 0,
     .change = Change::merge,
     .fromLogo = 1,
     .fromX = 0,
     .toLogo = 1,
     .toX = 0,
     .width = whole,
     .keysLeft = 0},  // onto itself
    {.keys = "c<Esc>",
     .logo = 0,
     .cursorColumn = 0,
     .change = Change::none,
     .fromLogo = 0,
     .fromX = 0,
     .toLogo = 0,
     .toX = 0,
     .width = 0,
     .keysLeft = 0},  // no quit question
    {.keys = "ca",
     .logo = 0,
     .cursorColumn = 0,
     .change = Change::none,
     .fromLogo = 0,
     .fromX = 0,
     .toLogo = 0,
     .toX = 0,
     .width = 0,
     .keysLeft = 0},
    {.keys = "c<Right>",
     .logo = 0,
     .cursorColumn = 0,
     .change = Change::none,
     .fromLogo = 0,
     .fromX = 0,
     .toLogo = 0,
     .toX = 0,
     .width = 0,
     .keysLeft = 0},
    {.keys = "C<F3>9",
     .logo = 0,
     .cursorColumn = 0,
     .change = Change::none,
     .fromLogo = 0,
     .fromX = 0,
     .toLogo = 0,
     .toX = 0,
     .width = 0,
     .keysLeft = 0},
    {.keys = "C<F3>0",
     .logo = 0,
     .cursorColumn = 0,
     .change = Change::none,
     .fromLogo = 0,
     .fromX = 0,
     .toLogo = 0,
     .toX = 0,
     .width = 0,
     .keysLeft = 0},
    {.keys = "C<F5>1",
     .logo = 0,
     .cursorColumn = 0,
     .change = Change::none,
     .fromLogo = 0,
     .fromX = 0,
     .toLogo = 0,
     .toX = 0,
     .width = 0,
     .keysLeft = 1},  // "1" is left for the main loop
    {.keys = "C<F3><F1>",
     .logo = 0,
     .cursorColumn = 0,
     .change = Change::none,
     .fromLogo = 0,
     .fromX = 0,
     .toLogo = 0,
     .toX = 0,
     .width = 0,
     .keysLeft = 0},  // taken whole at the block step
    {.keys = "C<F4>3",
     .logo = 0,
     .cursorColumn = 100,
     .change = Change::merge,
     .fromLogo = 3,
     .fromX = 64,
     .toLogo = 0,
     .toX = 96,
     .width = 32,
     .keysLeft = 0},
    {.keys = "C<F2>8",
     .logo = 2,
     .cursorColumn = 5,
     .change = Change::merge,
     .fromLogo = 1,
     .fromX = 224,
     .toLogo = 2,
     .toX = 0,
     .width = 32,
     .keysLeft = 0},
    {.keys = "P<F2>8",
     .logo = 0,
     .cursorColumn = 40,
     .change = Change::place,
     .fromLogo = 0,
     .fromX = 32,
     .toLogo = 1,
     .toX = 224,
     .width = 32,
     .keysLeft = 0},
    {.keys = "P<F1>1",
     .logo = 3,
     .cursorColumn = 255,
     .change = Change::place,
     .fromLogo = 3,
     .fromX = 224,
     .toLogo = 0,
     .toX = 0,
     .width = 32,
     .keysLeft = 0},
    {.keys = "P<F1><Esc>",
     .logo = 3,
     .cursorColumn = 255,
     .change = Change::none,
     .fromLogo = 0,
     .fromX = 0,
     .toLogo = 0,
     .toX = 0,
     .width = 0,
     .keysLeft = 0},
    {.keys = "p<F1>",
     .logo = 0,
     .cursorColumn = 0,
     .change = Change::place,
     .fromLogo = 0,
     .fromX = 0,
     .toLogo = 0,
     .toX = 0,
     .width = whole,
     .keysLeft = 0},  // onto itself
    {.keys = "p<F4>",
     .logo = 2,
     .cursorColumn = 0,
     .change = Change::place,
     .fromLogo = 2,
     .fromX = 0,
     .toLogo = 3,
     .toX = 0,
     .width = whole,
     .keysLeft = 0},
};

TEST(CopyPlace, LogoModeDialogues) {
    for (const LogoCase& c : logoCases) {
        SCOPED_TRACE(c.keys);
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        Editor& e = run.editor();
        fillPattern(e.model.store);
        // Logo and cursor are set directly, so the script holds nothing but the command under
        // test.
        e.model.state.logo = static_cast<int16_t>(c.logo);
        placeCursor(e, c.cursorColumn, 5);
        PictureStore expected = e.model.store;
        // Reads come from the store, which has not been touched yet, and writes go to the copy, so
        // a logo moved onto itself works out too. Row 0 of the current logo is cleared only after
        // this loop: "p<F4>" has to carry the old row 0 of logo 2 into logo 3 before logo 2 loses
        // its own.
        for (int i = 0; i < c.width; ++i)
            for (int y = 0; y <= lastRow; ++y) {
                uint8_t from = e.model.store.cell(c.fromX + i, y, c.fromLogo);
                uint8_t to = e.model.store.cell(c.toX + i, y, c.toLogo);
                uint8_t result = c.change == Change::merge ? std::max(from, to) : from;
                expected.setCell(c.toX + i, y, c.toLogo, result);
            }
        // A finished move redraws the strip, which clears row 0 of the current logo.
        if (c.change != Change::none)
            for (int x = 0; x < whole; ++x) expected.setCell(x, 0, c.logo, 0);

        run.pass();  // the one command with all the keys its dialogue reads
        EXPECT_EQ(test::brokenInvariant(e), "");
        // A count that is too high means the dialogue stopped early, and one that is too low means
        // it took a key meant for the main loop.
        EXPECT_EQ(run.headless.keysLeft(), c.keysLeft);
        for (int z = 0; z < PictureStore::planes; ++z)
            for (int x = 0; x < whole; ++x)
                for (int y = 0; y <= lastRow; ++y)
                    ASSERT_EQ(e.model.store.cell(x, y, z), expected.cell(x, y, z))
                        << x << "," << y << "," << z;
        // Holds for cancelled dialogues as well: the prompt has to go whichever way the dialogue
        // ends.
        EXPECT_TRUE(messageLineClear(run));
        // The pattern was written straight into the store, so the strip shows it only after a
        // redraw, and a cancelled dialogue makes none.
        if (c.change != Change::none) {
            EXPECT_TRUE(stripShowsPicture(run, e));
        }
    }
}

// An Esc read by a dialogue is its own: the quit question is not asked.
TEST(CopyPlace, EscapeInADialogueDoesNotQuit) {
    // "C" gets its Esc at the block step and "P" at the logo step, so both steps of the longer
    // dialogue are covered.
    for (const char* keys : {"c<Esc>", "C<F1><Esc>", "p<Esc>", "P<Esc>"}) {
        TempFolder folder;
        test::Run run(keys);
        ASSERT_TRUE(run.start());
        EXPECT_TRUE(run.pass()) << keys;  // a quit question would have run out of keys
        EXPECT_EQ(run.headless.keysLeft(), 0u) << keys;
    }
}

// The prompts, byte for byte: the dialogue stands waiting when the keys run out.
TEST(CopyPlace, Prompts) {
    struct Prompt {
        const char* keys;
        bool film;
        const char* text;
    };
    // In the two-step prompts "<" marks the part being asked for. The spacing is part of the
    // check, since the comparison is by pixel: "Copy F1-F4  1-8<" has two blanks where the Place
    // prompt has one.
    const Prompt prompts[] = {
        {.keys = "c", .film = false, .text = "Copy F1..F4"},
        {.keys = "C", .film = false, .text = "Copy F1-F4< 1-8"},
        {.keys = "C<F2>", .film = false, .text = "Copy F1-F4  1-8<"},
        {.keys = "p", .film = false, .text = "Place F1..F4"},
        {.keys = "P", .film = false, .text = "Place F1-F4< 1-8"},
        {.keys = "P<F2>", .film = false, .text = "Place F1-F4 1-8<"},
        {.keys = "c", .film = true, .text = "Copy PAGE<> CR"},
        {.keys = "C", .film = true, .text = "Copy PAGE<> CR"},
        {.keys = "p", .film = true, .text = "Place PAGE<> CR"},
        {.keys = "P", .film = true, .text = "Place PAGE<> CR"},
    };
    for (const Prompt& p : prompts) {
        SCOPED_TRACE(p.keys);
        TempFolder folder;
        test::Run run(p.keys);
        ASSERT_TRUE(run.start());
        if (p.film) {
            // The mode is set directly because a Tab in the script would cost a key and a pass of
            // its own.
            run.state().setFilmMode(true);
        }
        // pass() returns false once the keys have run out, which leaves the unfinished dialogue's
        // prompt on the screen.
        while (run.pass()) {
        }
        EXPECT_TRUE(messageShows(run, p.text));
    }
}

// Film-mode scenarios, whole key scripts from logo mode. Rows 1..31 hold a pattern, so the
// row-0 clearing of the strip redraws changes nothing.
struct FilmCase {
    const char* keys;
    Change change;
    bool placeToo;   // a place pending beside the copy: it runs second and decides
    // Counted from 0 to 15 over all logos, four frames to a logo: frame 9 is the second quarter of
    // logo 2.
    int from, to;    // frame numbers
    int barRight;    // right end of the colour-2 completion bar; 0: none
    bool quitAsked;  // "Beenden ?" stands waiting at the end
};

// Tab enters film mode at frame 0, PgUp goes one frame on and PgDn one back, wrapping between 15
// and 0. A command marks the frame it is given on as the source, and the frame shown at Enter is
// the target. In the script with both c and p, c marks 7, p marks 9 instead, and Enter on 10 moves
// 9 to 10 for both.
const FilmCase filmCases[] = {
    {.keys = "<Tab><PgUp><PgUp><PgUp>c<PgUp><Enter>",
     .change = Change::merge,
     .placeToo = false,
     .from = 3,
     .to = 4,
     .barRight = 561,
     .quitAsked = false},
    {.keys = "<Tab><PgUp><PgUp><PgUp>C<PgUp><Enter>",
     .change = Change::merge,
     .placeToo = false,
     .from = 3,
     .to = 4,
     .barRight = 561,
     .quitAsked = false},
    {.keys = "<Tab><PgUp><PgUp><PgUp>p<PgDn><Enter>",
     .change = Change::place,
     .placeToo = false,
     .from = 3,
     .to = 2,
     .barRight = 577,
     .quitAsked = false},
    {.keys = "<Tab><PgUp><PgUp><PgUp>P<PgDn><Enter>",
     .change = Change::place,
     .placeToo = false,
     .from = 3,
     .to = 2,
     .barRight = 577,
     .quitAsked = false},
    {.keys = "<Tab><PgDn>c<PgUp><Enter>",
     .change = Change::merge,
     .placeToo = false,
     .from = 15,
     .to = 0,
     .barRight = 561,
     .quitAsked = false},
    {.keys = "<Tab><PgUp><PgUp><PgUp><PgUp><PgUp><PgUp><PgUp>c<PgUp><PgUp>p<PgUp><Enter>",
     .change = Change::merge,
     .placeToo = true,
     .from = 9,
     .to = 10,
     .barRight = 577,
     .quitAsked = false},
    {.keys = "<Tab><PgUp>c<Enter>",
     .change = Change::merge,
     .placeToo = false,
     .from = 1,
     .to = 1,
     .barRight = 561,
     .quitAsked = false},  // onto itself
    {.keys = "<Tab><PgUp>p<Enter>",
     .change = Change::place,
     .placeToo = false,
     .from = 1,
     .to = 1,
     .barRight = 577,
     .quitAsked = false},
    // Completion does not look at the mode: frame 0 is the first quarter of logo 0.
    {.keys = "<Tab><PgUp><PgUp><PgUp><PgUp><PgUp>c<Tab><Enter>",
     .change = Change::merge,
     .placeToo = false,
     .from = 5,
     .to = 0,
     .barRight = 561,
     .quitAsked = false},
    {.keys = "<Tab><PgUp><PgUp><PgUp><PgUp><PgUp>p<Tab><F3><Enter>",
     .change = Change::place,
     .placeToo = false,
     .from = 5,
     .to = 0,
     .barRight = 577,
     .quitAsked = false},
    {.keys = "<Tab><PgUp><PgUp>c<PgUp><Esc><Enter>",
     .change = Change::none,
     .placeToo = false,
     .from = 0,
     .to = 0,
     .barRight = 0,
     .quitAsked = false},
    {.keys = "<Tab>c<Esc><Esc>",
     .change = Change::none,
     .placeToo = false,
     .from = 0,
     .to = 0,
     .barRight = 0,
     .quitAsked = true},
    {.keys = "<Enter>",
     .change = Change::none,
     .placeToo = false,
     .from = 0,
     .to = 0,
     .barRight = 0,
     .quitAsked = false},
    {.keys = "<Tab><Enter>",
     .change = Change::none,
     .placeToo = false,
     .from = 0,
     .to = 0,
     .barRight = 0,
     .quitAsked = false},
};

// The test's own model of a completed move. Frame 10 lies in logo 10 / 4 = 2 and starts at column
// 10 % 4 = 2 times frameColumns. Both cells are read before the write, so moving a frame onto
// itself changes nothing.
void moveFrame(PictureStore& store, Change change, int from, int to) {
    for (int i = 0; i < frameColumns; ++i)
        for (int y = 0; y <= lastRow; ++y) {
            uint8_t a = store.cell((from % 4) * frameColumns + i, y, from / 4);
            int toX = (to % 4) * frameColumns + i;
            uint8_t b = store.cell(toX, y, to / 4);
            store.setCell(toX, y, to / 4, change == Change::merge ? std::max(a, b) : a);
        }
}

TEST(CopyPlace, FilmModeScenarios) {
    for (const FilmCase& c : filmCases) {
        SCOPED_TRACE(c.keys);
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        Editor& e = run.editor();
        fillPattern(e.model.store);
        for (int z = 0; z < PictureStore::planes; ++z)
            for (int x = 0; x < PictureStore::columns; ++x) e.model.store.setCell(x, 0, z, 0);
        PictureStore expected = e.model.store;
        if (c.change != Change::none) moveFrame(expected, c.change, c.from, c.to);
        // The place comes second, as in the editor, and overwrites what the merge left in the
        // target.
        if (c.placeToo) moveFrame(expected, Change::place, c.from, c.to);

        while (run.pass()) ASSERT_EQ(test::brokenInvariant(e), "");
        EXPECT_EQ(run.headless.keysLeft(), 0u);
        for (int z = 0; z < PictureStore::planes; ++z)
            for (int x = 0; x < PictureStore::columns; ++x)
                for (int y = 0; y <= lastRow; ++y)
                    ASSERT_EQ(e.model.store.cell(x, y, z), expected.cell(x, y, z))
                        << x << "," << y << "," << z;
        // Neither operation may outlive the script, whether it was completed, cancelled or never
        // begun.
        EXPECT_FALSE(e.model.state.copyPending);
        EXPECT_FALSE(e.model.state.placePending);
        if (c.barRight != 0) {
            EXPECT_TRUE(areaIs(run, 500, 148, c.barRight, 165, colours::completionBar));
            EXPECT_TRUE(messageLineClear(run));
            EXPECT_TRUE(stripShowsPicture(run, e));
        } else {
            EXPECT_FALSE(areaIs(run, 500, 148, 561, 165, colours::completionBar));
        }
        // Compared in both directions: apart from asking when it should, a script must not bring
        // up the quit question when an Esc only cancels.
        EXPECT_EQ(messageShows(run, "Beenden ?"), c.quitAsked);
    }
}

// One mark serves both pending operations; Esc cancels both, wipes the copy bar's area,
// keeps the prompt and asks nothing.
TEST(CopyPlace, FilmModeMarkAndCancel) {
    TempFolder folder;
    test::Run run("<Tab><PgUp><PgUp>c<PgUp><PgUp>p<Enter>p<Esc>");
    ASSERT_TRUE(run.start());
    Editor& e = run.editor();
    fillPattern(e.model.store);
    // Each pass handles one key of the script, so the counts below must follow it: 4 + 3 + 1 + 2
    // make its ten keys. An ASSERT needs a function returning void and leaves only the lambda.
    auto passes = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(run.pass());
            ASSERT_EQ(test::brokenInvariant(e), "");
        }
    };
    passes(4);  // Tab, two frames on, "c"
    EXPECT_TRUE(e.model.state.copyPending);
    EXPECT_EQ(e.model.state.markedFrame, 2);
    passes(3);  // two frames on, "p"
    EXPECT_TRUE(e.model.state.copyPending && e.model.state.placePending);
    // The place moved the shared mark from frame 2 to frame 4, so the pending copy now starts from
    // 4 as well.
    EXPECT_EQ(e.model.state.markedFrame, 4);
    PictureStore before = e.model.store;
    passes(1);  // Enter on the marked frame itself: both run, nothing changes
    EXPECT_FALSE(e.model.state.copyPending || e.model.state.placePending);
    EXPECT_TRUE(areaIs(run, 500, 148, 577, 165, colours::completionBar));
    passes(2);  // "p", Esc
    EXPECT_FALSE(e.model.state.copyPending || e.model.state.placePending);
    // The earlier Enter filled the bar up to 577. Esc wipes only the copy part, up to 561, so the
    // last 16 columns still show the colour of the completed place.
    EXPECT_TRUE(areaIs(run, 500, 148, 561, 165, colours::background));
    EXPECT_TRUE(areaIs(run, 562, 148, 577, 165, colours::completionBar));
    // Starts at row 1 because the pattern was left in row 0 here, and redraws of the strip clear
    // that row.
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 1; y <= lastRow; ++y)
                ASSERT_EQ(e.model.store.cell(x, y, z), before.cell(x, y, z));
    EXPECT_TRUE(messageShows(run, "Place PAGE<> CR"));
}

}  // namespace
}  // namespace qv
