/*
 * Commands that rearrange or copy whole film frames and then redraw the views that show them. The
 * store work is done by the plain frame functions; here the current frame number is kept in step
 * and the screen brought up to date. Inserting and duplicating ask before a frame that holds
 * anything is lost, and a refusal returns before the store is touched.
 */
#include "ops/frame_commands.h"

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

}  // namespace

void cycleOnionSkin(Editor& editor) {
    using Onion = Editor::OnionSkin;
    switch (editor.onionSkin) {
        case Onion::off:
            editor.onionSkin = Onion::previous;
            break;
        case Onion::previous:
            editor.onionSkin = Onion::previousAndNext;
            break;
        case Onion::previousAndNext:
            editor.onionSkin = Onion::off;
            break;
    }
    drawLabel(editor);
    redrawEditWindow(editor);
}

void insertFrameHere(Editor& editor) {
    // The question comes up only when the last frame holds something, because && stops at an empty
    // one.
    if (frameHoldsAnything(editor.store, lastFrame) && !confirmed(editor, dropLastQuestion)) return;
    insertFrame(editor.store, editor.state.frame);
    showFilm(editor);
}

void deleteCurrentFrame(Editor& editor) {
    deleteFrame(editor.store, editor.state.frame);
    showFilm(editor);
}

void duplicateCurrentFrame(Editor& editor) {
    int frame = editor.state.frame;
    // From frame 15 the next would be 16, which the frame arithmetic places on plane 4, past
    // planes 0..3.
    if (frame == lastFrame) return;
    int next = frame + 1;
    if (frameHoldsAnything(editor.store, next) && !confirmed(editor, overwriteNextQuestion)) return;
    copyFrame(editor.store, frame, next);
    editor.state.frame = static_cast<int16_t>(next);
    showFilm(editor);
}

void moveCurrentFrame(Editor& editor, int step) {
    int frame = editor.state.frame;
    int other = frame + step;
    // There is no wrapping here: frame 0 with step -1 gives -1 and nothing moves.
    if (other < 0 || other > lastFrame) return;
    swapFrames(editor.store, frame, other);
    // The number follows the moved cells, so the same drawing stays current.
    editor.state.frame = static_cast<int16_t>(other);
    showFilm(editor);
}

}  // namespace qv
