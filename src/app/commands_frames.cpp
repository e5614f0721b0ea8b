#include "app/commands.h"
#include "ops/frames.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

constexpr int lastFrame = filmFrames - 1;
const char* const dropLastQuestion = N_("Bild 15 verwerfen ?");
const char* const overwriteNextQuestion =
    N_("N\x84"
       "chstes Bild \x81"
       "berschreiben ?");

// Film mode's work on whole frames redraws the label, the strip and the edit window.
void showFilm(Editor& editor) {
    drawLabel(editor);
    redrawStrip(editor);
    redrawEditWindow(editor);
}

// After a question the key is taken, so that no later entry runs.
bool confirmed(Editor& editor, const char* question) {
    bool yes = askYesNo(editor, tr(question));
    editor.takeKey();
    return yes;
}

void moveFrameShown(Editor& editor, int step) {
    if (moveCurrentFrame(editor.model, step)) showFilm(editor);
}

}  // namespace

// Onion skin: off, the previous frame, the previous and the next frame, off again.
void cycleOnionSkinCommand(App& app) {
    Editor& e = app.editor;
    using Onion = Editor::OnionSkin;
    switch (e.onionSkin) {
        case Onion::off:
            e.onionSkin = Onion::previous;
            break;
        case Onion::previous:
            e.onionSkin = Onion::previousAndNext;
            break;
        case Onion::previousAndNext:
            e.onionSkin = Onion::off;
            break;
    }
    drawLabel(e);
    redrawEditWindow(e);
}

// An empty frame before the current one; a sixteenth frame that holds anything is dropped
// only after "Bild 15 verwerfen ?" is answered yes.
void insertFrameCommand(App& app) {
    Editor& e = app.editor;
    if (frameHoldsAnything(e.model.store, lastFrame) && !confirmed(e, dropLastQuestion)) return;
    insertFrame(e.model.store, e.model.state.frame);
    showFilm(e);
}

// The current frame goes; the ones after it move back and an empty one comes at the end.
void deleteFrameCommand(App& app) {
    deleteFrame(app.model.store, app.model.state.frame);
    showFilm(app.editor);
}

// The current frame copied into the next, which becomes current; a next frame that holds
// anything is overwritten only after "Nächstes Bild überschreiben ?" is answered yes. The
// last frame has no next.
void duplicateFrameCommand(App& app) {
    Editor& e = app.editor;
    int frame = e.model.state.frame;
    if (frame == lastFrame) return;
    if (frameHoldsAnything(e.model.store, frame + 1) && !confirmed(e, overwriteNextQuestion))
        return;
    duplicateCurrentFrame(e.model);
    showFilm(e);
}

// The current frame changes places with the one before or after it, and stays current.
void moveFrameEarlier(App& app) {
    moveFrameShown(app.editor, -1);
}
void moveFrameLater(App& app) {
    moveFrameShown(app.editor, 1);
}

}  // namespace qv
