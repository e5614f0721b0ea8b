/*
 * Turns commands that take only the App into calls on the view and cursor operations, supplying a
 * fixed index, direction or step where one is needed. Logos count from 0, and directions are 1 or
 * -1. The four cursor commands share one helper, so painting while moving works alike for them. A
 * mode switch empties the selection first.
 */
#include "app/commands.h"
#include "app/cursor_paint.h"
#include "picture/navigation.h"

namespace qv {
namespace {

// In draw mode the cell the cursor leaves is painted first.
void cursorStep(App& app, CursorStep step) {
    Editor& e = app.editor;
    // Passed as a callback because paintAtCursor works on the cursor's present cell; run after the
    // step, it would paint the cell arrived at.
    stepCursor(e, step, [&e] {
        if (e.model.state.drawMode) paintAtCursor(e, e.model.state.paintShade);
    });
}

}  // namespace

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
    cursorStep(app, CursorStep::right);
}
void cursorLeft(App& app) {
    cursorStep(app, CursorStep::left);
}
void cursorDown(App& app) {
    cursorStep(app, CursorStep::down);
}
void cursorUp(App& app) {
    cursorStep(app, CursorStep::up);
}
void zoomCommand(App& app) {
    stepZoom(app.editor);
}
// The selection belongs to the pictures of one mode.
void switchMode(App& app) {
    app.model.state.selection = {};
    switchViewMode(app.editor);
}

}  // namespace qv
