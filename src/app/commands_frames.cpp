/*
 * Adapts the frame operations to commands that take the App, handing on just its editor; moving a
 * frame earlier or later is one operation with step -1 or 1.
 */
#include "app/commands.h"
#include "ops/frame_commands.h"

namespace qv {

void cycleOnionSkinCommand(App& app) {
    cycleOnionSkin(app.editor);
}
void insertFrameCommand(App& app) {
    insertFrameHere(app.editor);
}
void deleteFrameCommand(App& app) {
    deleteCurrentFrame(app.editor);
}
void duplicateFrameCommand(App& app) {
    duplicateCurrentFrame(app.editor);
}
void moveFrameEarlier(App& app) {
    moveCurrentFrame(app.editor, -1);
}
void moveFrameLater(App& app) {
    moveCurrentFrame(app.editor, 1);
}

}  // namespace qv
