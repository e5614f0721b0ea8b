/*
 * Runs the editing commands: edits at the cursor, and fills, mirrors, inversion, shade swaps and
 * shifts over a region. The fill, mirror, invert and swap commands choose their region first, the
 * whole picture or what upperCaseRegion yields, and hand it to a shared helper. The helper asks or
 * shows a message, changes the model and then redraws the strip and the edit window. Redrawing has
 * to come last, since the views show what the model holds.
 */
#include "app/commands.h"
#include "app/cursor_paint.h"
#include "app/drag_entry.h"
#include "ops/clearing.h"
#include "ops/drag.h"
#include "ops/mirror.h"
#include "ops/row_shift.h"
#include "ops/shade_swap.h"
#include "picture/draw_mode_mark.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

// N_ only marks these texts; tr looks up the translation each time one is shown, so a new text
// needs both.
const char* const clearQuestion = N_("L\x94schen ?");
const char* const columnsMessage = N_("horizontal spiegeln");
const char* const rowsMessage = N_("vertikal spiegeln");
const char* const invertMessage = N_("invertieren");
const char* const swapMessage = N_("Wechsel a b c d");

void redrawViews(Editor& editor) {
    redrawStrip(editor);
    redrawEditWindow(editor);
}

void redrawAndClearMessage(Editor& editor) {
    redrawViews(editor);
    clearMessageLine(editor);
}

// Asks, and takes the main loop's key, as every dialogue does.
bool clearConfirmed(Editor& editor) {
    bool yes = askYesNo(editor, tr(clearQuestion));
    editor.takeKey();
    return yes;
}

void fillAfterQuestion(Editor& editor, const CellRect& region, int shade) {
    // The caller has already settled region and shade, so the question cannot alter them. A no
    // leaves the cells as they were and skips the redraw.
    if (!clearConfirmed(editor)) return;
    fillRegion(editor.model, region, shade);
    redrawViews(editor);
}

void mirrorColumnsShown(Editor& editor, const CellRect& region) {
    // Shown before the work so that it stands while the cells change; redrawAndClearMessage takes
    // it away at the end.
    showMessage(editor, tr(columnsMessage));
    mirrorColumns(editor.model, region);
    redrawAndClearMessage(editor);
}

void mirrorRowsShown(Editor& editor, const CellRect& region) {
    showMessage(editor, tr(rowsMessage));
    mirrorRows(editor.model, region);
    redrawAndClearMessage(editor);
}

void invertShown(Editor& editor, const CellRect& region) {
    showMessage(editor, tr(invertMessage));
    invertShades(editor.model, region);
    redrawAndClearMessage(editor);
}

}  // namespace

void insertCell(App& app) {
    insertCursorCell(app.editor.model);
    // Only the cursor's row is redrawn, which holds as long as the edit touches no other row.
    redrawCursorRow(app.editor);
}
void deleteCell(App& app) {
    deleteCursorCell(app.editor.model);
    redrawCursorRow(app.editor);
}
void paintShade0(App& app) {
    paintAtCursor(app.editor, 0);
}
void paintShade1(App& app) {
    paintAtCursor(app.editor, 1);
}
void paintShade2(App& app) {
    paintAtCursor(app.editor, 2);
}
void paintShade3(App& app) {
    paintAtCursor(app.editor, 3);
}
// Space: draw mode on (with its mark beside the paint-shade swatch) or off.
void toggleDrawMode(App& app) {
    EditorState& s = app.model.state;
    s.drawMode = !s.drawMode;
    // Tests the flag after the flip, so the mark follows the new state.
    if (s.drawMode)
        drawDrawModeMark(app.editor.display);
    else
        eraseDrawModeMark(app.editor.display);
}
void fillPicture(App& app) {
    fillAfterQuestion(app.editor, regionOf(app.model, Area::picture), app.model.state.paintShade);
}
void fillBlock(App& app) {
    fillAfterQuestion(app.editor, upperCaseRegion(app.model, Area::cursorBlock),
                      app.model.state.paintShade);
}
void clearStore(App& app) {
    // No region is passed on here, so neither the selection nor the cursor block limits what is
    // cleared.
    if (!clearConfirmed(app.editor)) return;
    clearAllPlanes(app.editor.model);
    redrawViews(app.editor);
}
void clearBlock(App& app) {
    // Shade 0 is fixed here, whatever the paint shade is; otherwise this is the same path as
    // fillBlock.
    fillAfterQuestion(app.editor, upperCaseRegion(app.model, Area::cursorBlock), 0);
}
void mirrorLeftRight(App& app) {
    mirrorColumnsShown(app.editor, regionOf(app.model, Area::picture));
}
void mirrorBlockLeftRight(App& app) {
    mirrorColumnsShown(app.editor, upperCaseRegion(app.model, Area::cursorBlock));
}
void mirrorTopBottom(App& app) {
    mirrorRowsShown(app.editor, regionOf(app.model, Area::picture));
}
void mirrorBlockTopBottom(App& app) {
    mirrorRowsShown(app.editor, upperCaseRegion(app.model, Area::cursorBlock));
}
void invertPicture(App& app) {
    invertShown(app.editor, regionOf(app.model, Area::picture));
}
void invertBlock(App& app) {
    invertShown(app.editor, upperCaseRegion(app.model, Area::cursorBlock));
}

namespace {

// Four keys name the new shades of 0..3; a wrong entry changes nothing and leaves the prompt
// standing.
void swapShadesIn(App& app, const CellRect& region) {
    Editor& e = app.editor;
    showMessage(e, tr(swapMessage));
    // An extended key fills two places, its 0 and its scan code.
    std::array<uint8_t, 4> codes{};
    for (uint8_t& code : codes) code = e.readKey();
    // When the fourth place holds an extended key's first byte, its scan code is still waiting.
    // Three plain keys and then an arrow fill the places with the three keys and 0, and this read
    // removes the leftover. An extended key begun earlier already has both bytes in the array.
    if (codes.back() == keys::extended) e.readKey();
    // Taken before the entry is checked, so a wrong entry does not leave its key to the main loop
    // either.
    e.takeKey();
    ShadeMap map{};
    if (!shadeMapFromKeys(codes, map)) return;
    applyShadeMap(e.model, region, map);
    redrawAndClearMessage(e);
}

}  // namespace

// "w": the whole picture; "W" the same, or the kept selection.
void swapShades(App& app) {
    swapShadesIn(app, regionOf(app.model, Area::picture));
}
void swapShadesInSelection(App& app) {
    swapShadesIn(app, upperCaseRegion(app.model, Area::picture));
}

// "z": the whole current picture; after an extended key the message line is cleared.
void dragPicture(App& app) {
    DragEntry entry = readDragEntry(app.editor);
    if (!entry.extended) return;
    // An extended key that names no direction moves nothing but still clears the message line; a
    // plain key has already returned above.
    if (entry.direction) {
        rotatePicture(app.editor.model, *entry.direction, entry.distance);
        redrawViews(app.editor);
    }
    clearMessageLine(app.editor);
}

// "Z": the cursor block, or the kept selection; the prompt stays.
void dragBlock(App& app) {
    DragEntry entry = readDragEntry(app.editor);
    // The direction is optional and is dereferenced below, so both tests must pass first.
    if (!entry.extended || !entry.direction) return;
    Model& model = app.editor.model;
    rotateBlock(model, upperCaseRegion(model, Area::cursorBlock), *entry.direction, entry.distance);
    redrawViews(app.editor);
}

}  // namespace qv
