#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "model/model.h"

namespace qv {

// What undo puts back besides the store: the mode, the current logo or frame, the window and
// the cursor.
struct UndoView {
    bool filmMode = false;
    int16_t logo = 0, frame = 0;
    int16_t windowColumn = 0, windowRow = 0, cursorColumn = 0, cursorRow = 0;
    bool operator==(const UndoView&) const = default;
};
UndoView viewOf(const EditorState& state);

// The last `depth` steps, each the store and the view before and after one command that
// changed the store. All memory is set aside when the history is made; nothing is allocated
// later.
class UndoHistory {
  public:
    static constexpr int depth = 256;

    struct Snapshot {
        PictureStore::Packed cells;
        UndoView view;
    };
    struct Step {
        Snapshot before, after;
        const char* name = "";
    };

    UndoHistory();

    // Before a command that may change the store.
    void begin(const Model& model);
    // After it: when the store differs from the one at begin, that is a new step with this
    // name, and the steps that could be redone are dropped. True for a new step.
    bool end(const Model& model, const char* name);

    // A run of commands that makes one step (the cursor moves of draw mode): the first part
    // that changes the store makes the step, each later part extends it to its own end.
    void beginRunPart(const Model& model);
    void endRunPart(const Model& model, const char* name);
    // Anything else ends the run.
    void endRun() { runOpen_ = false; }

    // The step to undo or redo, or nullptr when there is none; the history moves past it.
    const Step* undo();
    const Step* redo();

    int undoable() const { return applied_; }
    int redoable() const { return count_ - applied_; }

  private:
    static constexpr int slots = depth + 1;  // one beyond the history for the step in making
    Step& at(int position) { return steps_[ids_[(first_ + position) % slots]]; }
    static void take(const Model& model, Snapshot& into);

    std::unique_ptr<Step[]> steps_;
    std::array<uint16_t, slots> ids_{};  // history position -> step buffer
    int first_ = 0;                      // ring position of the oldest step
    int count_ = 0;                      // steps held, undone ones included
    int applied_ = 0;                    // steps not undone
    bool runOpen_ = false;
    bool runStepMade_ = false;
};

}  // namespace qv
