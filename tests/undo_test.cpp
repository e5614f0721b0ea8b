// Undo and redo: every kind of step puts back the store and the view of the moment before it,
// and redo gives back the moment after.
#include <gtest/gtest.h>

#include "model/undo_history.h"
#include "picture/colours.h"
#include "support/headless_run.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::TempFolder;

const std::string undone =
    "R\x81"
    "ckg\x84ngig: ";
const std::string redone = "Wiederholt: ";
const std::string nothingToUndo =
    "Nichts r\x81"
    "ckg\x84ngig zu machen";
const std::string nothingToRedo = "Nichts zu wiederholen";

struct Moment {
    PictureStore::Packed cells{};
    UndoView view;
};

Moment momentOf(test::Run& run) {
    Moment m;
    run.editor().model.store.pack(m.cells);
    m.view = viewOf(run.state());
    return m;
}

void expectMoment(test::Run& run, const Moment& expected, const std::string& what) {
    Moment now = momentOf(run);
    EXPECT_TRUE(now.cells == expected.cells) << what << ": store";
    EXPECT_TRUE(now.view == expected.view) << what << ": view";
}

// Passes until no more than `keys` keys of the script are left.
void passUntilKeysLeft(test::Run& run, size_t keys) {
    while (run.headless.keysLeft() > keys && run.pass()) {
    }
}

// A run on a store of random shades; the script's keys are run by the test.
struct UndoRun {
    explicit UndoRun(const std::string& keys, std::vector<std::string> args = {})
        : run(keys, std::move(args)) {
        started = run.start();
        test::fillRandom(run.editor().model.store, 7, run.state().firstRow);
    }
    test::Run run;
    bool started = false;
};

TEST(Undo, EveryKindOfStepComesBackAndGoesAgain) {
    struct Case {
        std::string setup;  // keys before the step, run first
        std::string step;   // the keys of one step
        std::string name;   // what the message line says it was
    };
    const Case cases[] = {
        {.setup = "<Right>", .step = "2", .name = "Malen"},
        {.setup = "<Down><Right><Right>", .step = "<Ins>", .name = "Punkt einf\x81gen"},
        {.setup = "<Right>", .step = "<Del>", .name = "Punkt l\x94schen"},
        {.setup = "", .step = "h", .name = "horizontal spiegeln"},
        {.setup = "<PgDn>", .step = "H", .name = "Block spiegeln (H)"},
        {.setup = "", .step = "v", .name = "vertikal spiegeln"},
        {.setup = "", .step = "V", .name = "Block spiegeln (V)"},
        {.setup = "", .step = "r", .name = "invertieren"},
        {.setup = "", .step = "R", .name = "Block invertieren"},
        {.setup = "", .step = "w4321", .name = "Wechsel"},
        {.setup = "", .step = "W2134", .name = "Wechsel"},
        {.setup = "", .step = "z5<Right>", .name = "Ziehen"},
        {.setup = "", .step = "Z3<Down>", .name = "Block ziehen"},
        {.setup = "", .step = "c<F2>", .name = "Kopieren"},
        {.setup = "<F3>", .step = "C<F1>2", .name = "Block kopieren"},
        {.setup = "", .step = "p<F4>", .name = "Plazieren"},
        {.setup = "", .step = "P<F2>8", .name = "Block plazieren"},
        {.setup = "3", .step = "dj", .name = "Bild f\x81llen"},
        {.setup = "4<End>", .step = "Dj", .name = "Block f\x81llen"},
        {.setup = "<F2>", .step = "nj", .name = "Speicher leeren"},
        {.setup = "", .step = "Nj", .name = "Block leeren"},
        {.setup = "<Right>2",
         .step = "f",
         .name = "Fl\x84"
                 "che f\x81llen"},
        {.setup = "<Right>3",
         .step = "F",
         .name = "Fl\x84"
                 "che f\x81llen"},
        // Film mode: the completion is the step, and its view is that of the Enter.
        {.setup = "<Tab>c<PgUp><PgUp>", .step = "<Enter>", .name = "Kopieren/Plazieren"},
        {.setup = "<Tab><PgDn>p<PgDn>", .step = "<Enter>", .name = "Kopieren/Plazieren"},
        {.setup = "<Down><Down>", .step = "aAB<Enter>", .name = "Call eingeben"},
        // A film file saved, the store cleared: loading it switches to film mode.
        {.setup = "sA.FLM<Enter>nj<F3>", .step = "lA.FLM<Enter>", .name = "Laden"},
        {.setup = "sA.FLM<Enter>nj<Tab><PgUp><PgUp><PgUp><End>",
         .step = "lA.FLM<Enter>",
         .name = "Laden"},
        {.setup = "<F2>SP.BMP<Enter><F3><End>", .step = "LP.BMP<Enter>", .name = "Bild laden"},
        {.setup = "4", .step = "g<Right><Right><Down><Enter>", .name = "Linie"},
        {.setup = "<Down>", .step = "k<Right><Down><Down><Enter>", .name = "Rechteck"},
        {.setup = "", .step = "K<Right><Down><Enter>", .name = "Rechteck voll"},
        {.setup = "<Tab><PgUp>3", .step = "x<Right><Right><Down><Down><Enter>", .name = "Ellipse"},
        {.setup = "", .step = "X<drag 40 80 120 150>", .name = "Ellipse voll"},
        {.setup = "m<Right><Right><Down><Enter>", .step = "H", .name = "Block spiegeln (H)"},
        {.setup = "m<Right><Down><Enter>", .step = "<code 24>", .name = "Ausschneiden"},
        {.setup = "m<Right><Right><Enter><code 3><F2><Down>",
         .step = "<code 22><Right><Enter>",
         .name = "Einf\x81gen"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        UndoRun u(c.setup + c.step + "uU");
        ASSERT_TRUE(u.started);
        test::Run& run = u.run;
        passUntilKeysLeft(run, parseKeyScript(c.step).size() + 2);
        Moment before = momentOf(run);
        const int steps = run.app->history.undoable();
        passUntilKeysLeft(run, 2);
        Moment after = momentOf(run);
        ASSERT_FALSE(after.cells == before.cells) << c.step << " changed nothing";
        ASSERT_EQ(run.app->history.undoable(), steps + 1) << c.step;

        run.pass();
        expectMoment(run, before, c.step + " undone");
        EXPECT_EQ(test::messageLine(run), undone + c.name) << c.step;
        EXPECT_EQ(test::labelWord(run), before.view.filmMode ? ":Film" : ":Logo") << c.step;
        run.pass();
        expectMoment(run, after, c.step + " redone");
        EXPECT_EQ(test::messageLine(run), redone + c.name) << c.step;
    }
}

// Undo shows the moment before on the screen: both views, the label, the swatch.
TEST(Undo, RedrawsEverything) {
    TempFolder folder;
    test::Run run("<Tab><PgUp><PgUp>4<Tab>u");
    ASSERT_TRUE(run.start());
    while (run.headless.keysLeft() > 1) run.pass();
    ASSERT_FALSE(run.state().filmMode);
    run.pass();
    EXPECT_TRUE(run.state().filmMode);
    EXPECT_EQ(test::labelNumber(run), "2");
    EXPECT_EQ(run.editor().model.store.cell(128, 1, 0),
              0);                                   // frame 2, column 0: painted and undone
    EXPECT_EQ(run.pixel(50, 350), shadeColour(0));  // its strip dot
    EXPECT_EQ(run.pixel(28, 84), run.editor().cellTile.pixels[0]);  // its edit cell: the tile
    EXPECT_EQ(run.pixel(412, 148), colours::text);  // the swatch: shade 3 stays the paint shade
    EXPECT_EQ(run.pixel(300, 380), colours::background);  // the strip beyond the frame
}

// Draw-mode moves with no other key between them are one step; any other key ends the run.
TEST(Undo, ADrawModeRunIsOneStep) {
    TempFolder folder;
    UndoRun u("<Right>3<Space><Right><Right><Down>j<Left><Left>uuuUU");
    test::Run& run = u.run;
    passUntilKeysLeft(run, 16);  // after the space
    Moment start = momentOf(run);
    passUntilKeysLeft(run, 10);
    Moment runEnd = momentOf(run);
    passUntilKeysLeft(run, 5);
    EXPECT_EQ(run.app->history.undoable(), 3);  // "3", the first run, the second

    run.pass();
    expectMoment(run, runEnd, "second run undone");
    EXPECT_EQ(test::messageLine(run), undone + "Malmodus");
    run.pass();
    expectMoment(run, start, "first run undone");
    EXPECT_EQ(run.state().cursorColumn, 1);
    run.pass();
    EXPECT_EQ(run.app->history.undoable(), 0);
    run.pass();
    expectMoment(run, start, "paint redone");
    run.pass();
    expectMoment(run, runEnd, "first run redone");
}

// Moves that paint nothing are no step: a run begins where it first changes a cell, with the
// view of the run's first key.
TEST(Undo, ARunTakesTheViewOfItsFirstMove) {
    TempFolder folder;
    test::Run run("<Space><Right>4<Right><Right>u");
    ASSERT_TRUE(run.start());
    passUntilKeysLeft(run, 5);  // "4" ends the run of the first <Right>, which painted nothing
    Moment afterPaint = momentOf(run);
    passUntilKeysLeft(run, 1);
    EXPECT_EQ(run.app->history.undoable(), 2);
    run.pass();
    expectMoment(run, afterPaint, "run undone");
}

TEST(Undo, ANewChangeDropsTheRedoSteps) {
    TempFolder folder;
    test::Run run("2<Right>3uh U");
    ASSERT_TRUE(run.start());
    while (run.headless.keysLeft() > 3) run.pass();
    EXPECT_EQ(run.app->history.redoable(), 1);
    run.pass();  // h
    EXPECT_EQ(run.app->history.redoable(), 0);
    run.pass();  // space: draw mode, no change, the history stays
    Moment mirrored = momentOf(run);
    run.pass();
    expectMoment(run, mirrored, "nothing redone");
    EXPECT_EQ(test::messageLine(run), nothingToRedo);
    EXPECT_EQ(run.app->history.undoable(), 2);
}

// Saving, a refused question and moving about are no steps and keep the history.
TEST(Undo, WhatChangesNoCellKeepsTheHistory) {
    TempFolder folder;
    test::Run run("2sX.LGO<Enter>dnS<Esc><F2><F1><Tab><Tab>u");
    ASSERT_TRUE(run.start());
    Moment start = momentOf(run);
    while (run.pass()) {
    }
    EXPECT_EQ(test::messageLine(run), undone + "Malen");
    Moment now = momentOf(run);
    EXPECT_TRUE(now.cells == start.cells);
    EXPECT_TRUE(folder.exists("X.LGO"));
}

TEST(Undo, NothingToUndo) {
    TempFolder folder;
    test::Run run("u<code 26>");
    ASSERT_TRUE(run.start());
    run.pass();
    EXPECT_EQ(test::messageLine(run), nothingToUndo);
    run.pass();
    EXPECT_EQ(test::messageLine(run), nothingToUndo);
}

// Ctrl+Z is code 26; Ctrl+Y and Ctrl+Shift+Z are code 25.
TEST(Undo, ControlCodesUndoAndRedo) {
    TempFolder folder;
    test::Run run("3<code 26><code 25>");
    ASSERT_TRUE(run.start());
    run.pass();
    run.pass();
    EXPECT_EQ(run.editor().model.store.cell(0, 1, 0), 0);
    run.pass();
    EXPECT_EQ(run.editor().model.store.cell(0, 1, 0), 2);
}

// The last 256 steps are kept; older ones are gone.
TEST(Undo, KeepsTheLast256Steps) {
    constexpr int steps = 300;
    std::string keys;
    for (int i = 0; i < steps; ++i) keys += i % 2 == 0 ? "2" : "3";
    keys += std::string(steps, 'u');
    TempFolder folder;
    test::Run run(keys);
    ASSERT_TRUE(run.start());
    while (run.headless.keysLeft() > steps) run.pass();
    EXPECT_EQ(run.app->history.undoable(), UndoHistory::depth);
    for (int i = 0; i < UndoHistory::depth; ++i) run.pass();
    // Step 44 painted shade 2 ("3"); it is the oldest left, and it stays.
    EXPECT_EQ(run.editor().model.store.cell(0, 1, 0), 2);
    EXPECT_EQ(test::messageLine(run), undone + "Malen");
    run.pass();
    EXPECT_EQ(test::messageLine(run), nothingToUndo);
    EXPECT_EQ(run.editor().model.store.cell(0, 1, 0), 2);
    EXPECT_EQ(run.app->history.redoable(), UndoHistory::depth);
}

}  // namespace
}  // namespace qv
