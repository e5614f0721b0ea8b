#include "app/commands.h"
#include "app/cursor_gesture.h"
#include "app/shape_preview.h"
#include "ops/cell_copy.h"
#include "ops/clearing.h"
#include "ops/shapes.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

const char* const selectMessage = N_("Auswahl: Pfeile, Enter/Esc");
const char* const pasteMessage = N_("Einf\x81gen: Pfeile, Enter/Esc");
const char* const noSelection = N_("Keine Auswahl (m)");
const char* const nothingCopied = N_("Nichts kopiert");
const char* const copiedMessage = N_("Auswahl kopiert");

// The selection made `area`; its old and its new marquee drawn.
void showSelection(Editor& e, CellRect area) {
    CellRect before = e.model.keptSelection();
    e.model.state.selection = area;
    redrawPictureCells(e, before);
    redrawPictureCells(e, e.model.keptSelection());
}

// The clip afloat with its top-left on the cursor cell, the marquee around it.
void showFloatingClip(Editor& e) {
    Model& m = e.model;
    CellRect before = e.overlay.bounds();
    e.overlay.clear();
    int left = m.cursorPictureColumn(), top = m.cursorPictureRow();
    CellRect landing = clipLanding(m.clip, left, top, workingArea(m));
    for (int r = landing.top; r <= landing.bottom; ++r)
        for (int c = landing.left; c <= landing.right; ++c)
            e.overlay.set(c, r, m.clip.at(c - left, r - top));
    m.state.selection = landing;
    redrawPictureCells(e, before);
    redrawPictureCells(e, landing);
}

bool copyKept(App& app) {
    Editor& e = app.editor;
    CellRect kept = e.model.keptSelection();
    if (kept.empty()) {
        showMessage(e, tr(noSelection));
        return false;
    }
    copyCells(e.model, kept, e.model.clip);
    if (app.systemClipboard) app.systemClipboard->offer(e.model.clip);
    return true;
}

}  // namespace

// "m": from the cursor cell to where the cursor goes; Enter keeps the selection, Esc drops it.
void selectCommand(App& app) {
    Editor& e = app.editor;
    Model& m = e.model;
    showMessage(e, tr(selectMessage));
    CursorGesture gesture;
    gesture.column = m.cursorPictureColumn();
    gesture.row = m.cursorPictureRow();
    auto follow = [&] {
        showSelection(e, CellRect::spanning(gesture.column, gesture.row, m.cursorPictureColumn(),
                                            m.cursorPictureRow()));
    };
    follow();
    if (!followCursor(app, gesture, follow)) showSelection(e, {});
    clearMessageLine(e);
    e.takeKey();
}

// Ctrl+C: the selection's cells into the clip, for any logo, frame or mode.
void copySelection(App& app) {
    if (copyKept(app)) showMessage(app.editor, tr(copiedMessage));
}

// Ctrl+X: copied, then its cells empty.
void cutSelection(App& app) {
    Editor& e = app.editor;
    if (!copyKept(app)) return;
    CellRect changed = fillRegion(e.model, e.model.keptSelection(), 0);
    redrawPictureCells(e, changed);
    clearMessageLine(e);
}

// Ctrl+V: the clip afloat at the cursor in a marquee, moved by the arrows or a drag; Enter
// places it and keeps the marquee as the selection, Esc drops it and brings back the
// selection there was.
void pasteCommand(App& app) {
    Editor& e = app.editor;
    Model& m = e.model;
    // A picture pasted from another program comes first.
    if (app.systemClipboard) app.systemClipboard->take(m.clip);
    if (m.clip.empty()) {
        showMessage(e, tr(nothingCopied));
        return;
    }
    showMessage(e, tr(pasteMessage));
    CellRect kept = m.state.selection;
    showSelection(e, {});
    CursorGesture gesture;
    gesture.drag = CursorGesture::Drag::moves;
    showFloatingClip(e);
    bool place = followCursor(app, gesture, [&] { showFloatingClip(e); });
    if (place) placeClip(m, m.clip, m.cursorPictureColumn(), m.cursorPictureRow(), workingArea(m));
    endPreview(e);
    if (!place) showSelection(e, kept);
    clearMessageLine(e);
    e.takeKey();
}

}  // namespace qv
