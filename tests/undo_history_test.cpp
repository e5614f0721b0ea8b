/*
 * Exercises UndoHistory directly on a Model. A step lies between begin and end: cell and view
 * changes made there belong to it, and end returns false and records nothing when no cell changed.
 * A run is built from beginRunPart and endRunPart pairs until endRun closes it. Undo and redo hand
 * back the step, whose packed cells a PictureStore unpacks for checking.
 */
#include "model/undo_history.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

// The history on a bare model: no screen, no editor.
struct Bare {
    Model model;
    UndoHistory history;

    bool step(int x, int shade, const char* name) {
        history.begin(model);
        model.store.setCell(x, 5, 0, static_cast<uint8_t>(shade));
        return history.end(model, name);
    }
};

TEST(UndoHistoryOnModel, AStepHoldsTheStoreAndViewOnBothSides) {
    auto bare = std::make_unique<Bare>();
    EXPECT_FALSE(bare->step(3, 0, "none")) << "a command that changes no cell is no step";
    // Set before begin, so 7 lands in the step's before view; the 9 set ahead of end lands in
    // after.
    bare->model.state.cursorColumn = 7;
    bare->history.begin(bare->model);
    bare->model.store.setCell(3, 5, 0, 2);
    bare->model.state.cursorColumn = 9;
    ASSERT_TRUE(bare->history.end(bare->model, "paint"));

    const UndoHistory::Step* step = bare->history.undo();
    ASSERT_NE(step, nullptr);
    EXPECT_STREQ(step->name, "paint");
    EXPECT_EQ(step->before.view.cursorColumn, 7);
    EXPECT_EQ(step->after.view.cursorColumn, 9);
    PictureStore restored;
    restored.unpack(step->before.cells);
    EXPECT_EQ(restored.cell(3, 5, 0), 0);
    restored.unpack(step->after.cells);
    EXPECT_EQ(restored.cell(3, 5, 0), 2);
    // Null here also shows that the rejected "none" left no entry behind.
    EXPECT_EQ(bare->history.undo(), nullptr);
    EXPECT_EQ(bare->history.redo(), step);
}

TEST(UndoHistoryOnModel, ANewStepDropsTheUndoneOnes) {
    auto bare = std::make_unique<Bare>();
    ASSERT_TRUE(bare->step(1, 1, "a"));
    ASSERT_TRUE(bare->step(2, 1, "b"));
    ASSERT_NE(bare->history.undo(), nullptr);
    EXPECT_EQ(bare->history.redoable(), 1);
    // With b undone, only a is left to undo; c drops b and makes the count 2.
    ASSERT_TRUE(bare->step(3, 1, "c"));
    EXPECT_EQ(bare->history.redoable(), 0);
    EXPECT_EQ(bare->history.undoable(), 2);
    EXPECT_STREQ(bare->history.undo()->name, "c");
    EXPECT_STREQ(bare->history.undo()->name, "a");
}

TEST(UndoHistoryOnModel, ARunOfPartsIsOneStepToTheLastPartsEnd) {
    auto bare = std::make_unique<Bare>();
    Model& m = bare->model;
    UndoHistory& h = bare->history;
    for (int x = 0; x < 3; ++x) {
        h.beginRunPart(m);
        if (x > 0) m.store.setCell(x, 5, 0, 3);  // the first part changes nothing
        h.endRunPart(m, "run");
    }
    h.endRun();
    // Three parts, x = 0 to 2, yet one entry.
    EXPECT_EQ(h.undoable(), 1);
    const UndoHistory::Step* step = h.undo();
    ASSERT_NE(step, nullptr);
    PictureStore after;
    after.unpack(step->after.cells);
    EXPECT_EQ(after.cell(1, 5, 0), 3);
    EXPECT_EQ(after.cell(2, 5, 0), 3);
}

}  // namespace
}  // namespace qv
