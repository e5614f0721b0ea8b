/*
 * Turns navigation keys into calls on the editor. The commands hold no state: each fixes one
 * argument, a logo index, a direction or a cursor step, and leaves limits and redrawing to the
 * function it calls.
 */
#include "app/commands.h"
#include "picture/navigation.h"

namespace qv {

// Command names count logos from 1 but selectLogo takes an index from 0, so logo 4 is index 3.
void selectLogo1(App& app) {
    selectLogo(app.editor, 0);
}
void selectLogo2(App& app) {
    selectLogo(app.editor, 1);
}
void selectLogo3(App& app) {
    selectLogo(app.editor, 2);
}
void selectLogo4(App& app) {
    selectLogo(app.editor, 3);
}
void windowHome(App& app) {
    moveWindowHome(app.editor);
}
void windowEnd(App& app) {
    moveWindowEnd(app.editor);
}
// The sign is the direction, here as in stepFrame: 1 runs forwards, -1 backwards.
void playForwards(App& app) {
    playFilm(app.editor, 1);
}
void playBackwards(App& app) {
    playFilm(app.editor, -1);
}
void nextFrame(App& app) {
    stepFrame(app.editor, 1);
}
void previousFrame(App& app) {
    stepFrame(app.editor, -1);
}
void scrollRight(App& app) {
    scrollPageRight(app.editor);
}
void scrollLeft(App& app) {
    scrollPageLeft(app.editor);
}
void cursorRight(App& app) {
    stepCursor(app.editor, CursorStep::right);
}
void cursorLeft(App& app) {
    stepCursor(app.editor, CursorStep::left);
}
void cursorDown(App& app) {
    stepCursor(app.editor, CursorStep::down);
}
void cursorUp(App& app) {
    stepCursor(app.editor, CursorStep::up);
}
void switchMode(App& app) {
    switchViewMode(app.editor);
}

}  // namespace qv
