/*
 * Binds the painting, clearing, mirroring, inverting and dragging operations to commands without
 * arguments. Many come in pairs that call one function and differ in the Area alone: the whole
 * picture or the block at the cursor. What a command needs beyond that is a constant here or is
 * read from the editor's state.
 */
#include "app/commands.h"
#include "ops/clearing.h"
#include "ops/drag_entry.h"
#include "ops/mirror.h"
#include "ops/painting.h"
#include "ops/row_shift.h"
#include "ops/shade_swap.h"
#include "picture/views.h"

namespace qv {

void insertCell(App& app) {
    insertCursorCell(app.editor);
}
void deleteCell(App& app) {
    deleteCursorCell(app.editor);
}
void paintShade0(App& app) {
    paintCursorCell(app.editor, 0);
}
void paintShade1(App& app) {
    paintCursorCell(app.editor, 1);
}
void paintShade2(App& app) {
    paintCursorCell(app.editor, 2);
}
void paintShade3(App& app) {
    paintCursorCell(app.editor, 3);
}
void toggleDrawMode(App& app) {
    switchDrawMode(app.editor);
}
// The shade is read when the command runs, so the fill uses the paint shade current at that
// moment.
void fillPicture(App& app) {
    confirmFill(app.editor, Area::picture, app.editor.state.paintShade);
}
void fillBlock(App& app) {
    confirmFill(app.editor, Area::cursorBlock, app.editor.state.paintShade);
}
void clearStore(App& app) {
    confirmClearStore(app.editor);
}
// Clearing a block is the same confirmed fill as fillBlock, with shade 0 in place of the paint
// shade.
void clearBlock(App& app) {
    confirmFill(app.editor, Area::cursorBlock, 0);
}
void mirrorLeftRight(App& app) {
    mirrorColumns(app.editor, Area::picture);
}
void mirrorBlockLeftRight(App& app) {
    mirrorColumns(app.editor, Area::cursorBlock);
}
void mirrorTopBottom(App& app) {
    mirrorRows(app.editor, Area::picture);
}
void mirrorBlockTopBottom(App& app) {
    mirrorRows(app.editor, Area::cursorBlock);
}
void invertPicture(App& app) {
    invertShades(app.editor, Area::picture);
}
void invertBlock(App& app) {
    invertShades(app.editor, Area::cursorBlock);
}
void swapShades(App& app) {
    swapShadesDialogue(app.editor);
}
void dragPicture(App& app) {
    dragPictureDialogue(app.editor);
}
void dragBlock(App& app) {
    dragBlockDialogue(app.editor);
}

}  // namespace qv
