/*
 * Sends the copy and place keys to a dialogue in logo mode, where picture and block differ, or to
 * arming in film mode, where they do not.
 */
#include "app/commands.h"
#include "ops/copy_place.h"
#include "ops/flood_fill.h"
#include "picture/views.h"

namespace qv {

// In film mode both cases of each key mark the frame and wait for Enter.
void copyPicture(App& app) {
    Editor& e = app.editor;
    if (e.state.filmMode)
        armCopy(e);
    else
        copyLogoDialogue(e);
}

void copyBlock(App& app) {
    Editor& e = app.editor;
    if (e.state.filmMode)
        armCopy(e);
    else
        copyBlockDialogue(e);
}

void placePicture(App& app) {
    Editor& e = app.editor;
    if (e.state.filmMode)
        armPlace(e);
    else
        placeLogoDialogue(e);
}

void placeBlock(App& app) {
    Editor& e = app.editor;
    if (e.state.filmMode)
        armPlace(e);
    else
        placeBlockDialogue(e);
}

// Relies on an earlier key having armed the copy or place; the mode is not tested here.
void completePending(App& app) {
    completePendingFrames(app.editor);
}

void floodFillCommand(App& app) {
    floodFill(app.editor);
    clearMessageLine(app.editor);
}

}  // namespace qv
