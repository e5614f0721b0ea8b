#include "model/undo_history.h"

#include <utility>

namespace qv {

UndoView viewOf(const EditorState& s) {
    return {s.filmMode, s.logo, s.frame, s.windowColumn, s.windowRow, s.cursorColumn, s.cursorRow};
}

// Each snapshot is taken before it is read: the 4 MB are left as they come, so that no page of
// them is touched (or, in the browser, cleared) before a step needs it.
UndoHistory::UndoHistory() : steps_(new Step[slots]) {
    for (int i = 0; i < slots; ++i) ids_[i] = static_cast<uint16_t>(i);
}

void UndoHistory::take(const Model& model, Snapshot& into) {
    model.store.pack(into.cells);
    into.view = viewOf(model.state);
}

// The step in making lives in the buffer just past the history, which is always free.
void UndoHistory::begin(const Model& model) {
    runOpen_ = false;
    take(model, at(count_).before);
}

bool UndoHistory::end(const Model& model, const char* name) {
    Step& made = at(count_);
    take(model, made.after);
    if (made.after.cells == made.before.cells) return false;
    made.name = name;
    // The new step follows the last one not undone; the undone ones are dropped.
    std::swap(ids_[(first_ + applied_) % slots], ids_[(first_ + count_) % slots]);
    count_ = ++applied_;
    if (count_ > depth) {
        first_ = (first_ + 1) % slots;
        count_ = --applied_;
    }
    return true;
}

void UndoHistory::beginRunPart(const Model& model) {
    if (runOpen_) return;
    begin(model);
    runOpen_ = true;
    runStepMade_ = false;
}

void UndoHistory::endRunPart(const Model& model, const char* name) {
    if (!runStepMade_) {
        runStepMade_ = end(model, name);
        return;
    }
    take(model, at(applied_ - 1).after);
}

const UndoHistory::Step* UndoHistory::undo() {
    runOpen_ = false;
    if (applied_ == 0) return nullptr;
    return &at(--applied_);
}

const UndoHistory::Step* UndoHistory::redo() {
    runOpen_ = false;
    if (applied_ == count_) return nullptr;
    return &at(applied_++);
}

}  // namespace qv
