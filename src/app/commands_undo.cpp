#include <array>
#include <string_view>

#include "app/commands.h"
#include "picture/draw_mode_mark.h"
#include "picture/navigation.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

// The literal is split after \x81 because the next letter, c, is a hexadecimal digit and would be
// read as part of the escape.
const char* const undonePrefix =
    N_("R\x81"
       "ckg\x84ngig: ");
const char* const redonePrefix = N_("Wiederholt: ");
const char* const nothingToUndo =
    N_("Nichts r\x81"
       "ckg\x84ngig zu machen");
const char* const nothingToRedo = N_("Nichts zu wiederholen");

// The store and the view of the snapshot, and every view drawn anew.
void showSnapshot(Editor& e, const UndoHistory::Snapshot& snapshot) {
    EditorState& s = e.model.state;
    const UndoView& v = snapshot.view;
    eraseWindowFrame(e);
    e.model.store.unpack(snapshot.cells);
    s.setFilmMode(v.filmMode);
    s.logo = v.logo;
    s.frame = v.frame;
    // The step may come from another zoom level: its cursor cell is what counts.
    s.windowColumn = v.windowColumn;
    s.windowRow = v.windowRow;
    fitWindowOn(e, v.windowColumn + v.cursorColumn, v.windowRow + v.cursorRow);
    if (s.filmMode) blankStripBeyondFrame(e);
    drawLabel(e);
    drawSwatch(e);
    if (s.drawMode) drawDrawModeMark(e.display);
    redrawStrip(e);
    redrawEditWindow(e);
}

// "prefix name" on the message line, put together without allocating.
void showNamed(Editor& e, std::string_view prefix, std::string_view name) {
    // Text beyond the array is cut off: copy writes at most the count it is given, and a prefix
    // that fills the array leaves zero for the name.
    std::array<char, 2 * maxStringLength> text{};
    size_t length = prefix.copy(text.data(), text.size());
    length += name.copy(text.data() + length, text.size() - length);
    showMessage(e, std::string_view(text.data(), length));
}

}  // namespace

void undoCommand(App& app) {
    const UndoHistory::Step* step = app.history.undo();
    if (!step) {
        showMessage(app.editor, tr(nothingToUndo));
        return;
    }
    showSnapshot(app.editor, step->before);
    showNamed(app.editor, tr(undonePrefix), tr(step->name));
}

void redoCommand(App& app) {
    const UndoHistory::Step* step = app.history.redo();
    if (!step) {
        showMessage(app.editor, tr(nothingToRedo));
        return;
    }
    showSnapshot(app.editor, step->after);
    showNamed(app.editor, tr(redonePrefix), tr(step->name));
}

}  // namespace qv
