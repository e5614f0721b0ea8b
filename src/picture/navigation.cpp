/*
 * Moves the edit window, the cursor and the current logo or frame by changing EditorState, then
 * redraws what shows it. Where the window moves, eraseWindowFrame comes first, because it finds
 * the strip's outline from the origin and zoom still in force. The new origin is stored next, then
 * setCursor or drawCursorPosition shows the new place, and the cells are redrawn last. fitWindowOn
 * leaves the erasing and the redrawing to its caller.
 */
#include "picture/navigation.h"

#include <algorithm>

#include "picture/colours.h"
#include "picture/edit_grid.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

constexpr int frameCount = filmFrames;
constexpr int frameStepMs = 200;
constexpr int windowStep = 8;
constexpr int pageColumns = 16;
const char* const playbackMessage =
    N_("Taste dr\x81"
       "cken");

// Strip positions of columns 64..255, which only logo mode uses.
constexpr int logoStripLeft = 178, stripTop = 348, stripRight = 561, stripBottom = 411;

// Adding the count before the remainder keeps a step back from going negative: frame 0 with step
// -1 gives (-1 + 16) % 16 = 15.
int16_t wrappedFrame(int frame) {
    return static_cast<int16_t>((frame + frameCount) % frameCount);
}

// An origin, a multiple of 8, that puts `cell` within 4 of the window's middle (window
// column and row 4..11 of 16) where the picture's edges allow.
int centredOrigin(int cell, int size, int last) {
    // For a 16-cell window the lead is 4: cell 20 gives (20 - 4) / 8 = 2, so origin 16 and window
    // place 4; cell 27 also gives origin 16, at place 11. A cell before the lead gives -1, which
    // the clamp turns into origin 0.
    int lead = size / 2 - windowStep / 2;
    int centred = cell - lead >= 0 ? (cell - lead) / windowStep : -1;
    return std::clamp(centred * windowStep, 0, last);
}

void showFrame(Editor& editor) {
    drawLabel(editor);
    redrawStrip(editor);
}

}  // namespace

void selectLogo(Editor& editor, int logo) {
    editor.model.state.logo = static_cast<int16_t>(logo);
    drawLabel(editor);
    redrawStrip(editor);
    redrawEditWindow(editor);
}

void moveWindowHome(Editor& editor) {
    EditorState& s = editor.model.state;
    eraseWindowFrame(editor);
    s.windowColumn = 0;
    s.windowRow = 0;
    // setCursor erases the old cursor frame from the place still stored in the state, so the
    // cursor fields are not set beforehand.
    setCursor(editor, 0, s.firstRow);
    redrawEditWindow(editor);
}

void moveWindowEnd(Editor& editor) {
    EditorState& s = editor.model.state;
    eraseWindowFrame(editor);
    const EditGrid& grid = editGrid(editor);
    s.windowColumn = static_cast<int16_t>(lastWindowColumn(editor));
    s.windowRow = static_cast<int16_t>(lastWindowRow(editor));
    setCursor(editor, grid.columns - 1, grid.rows - 1);
    redrawEditWindow(editor);
}

void stepFrame(Editor& editor, int step) {
    editor.model.state.frame = wrappedFrame(editor.model.state.frame + step);
    showFrame(editor);
    redrawEditWindow(editor);
}

void playFilm(Editor& editor, int step) {
    showMessage(editor, tr(playbackMessage));
    // The onion skin rests while the film plays, and comes back where it stops.
    bool onionSkin = editor.onionSkinShown();
    // Set after onionSkinShown() was asked, as it is false from here on, and before the redraw,
    // which then leaves the marks out.
    editor.playing = true;
    if (onionSkin) redrawEditWindow(editor);
    // The key check follows each frame, so at least one step is made.
    do {
        // The frame goes into the state itself, so the film stops on the last one shown. The edit
        // window keeps its old cells until the loop ends.
        editor.model.state.frame = wrappedFrame(editor.model.state.frame + step);
        editor.clock.waitMs(frameStepMs);
        showFrame(editor);
    } while (!editor.keyWaiting());
    // An extended key takes two reads; without the second, its other half would reach the main
    // loop as a key of its own.
    if (editor.readKey() == keys::extended) editor.readKey();
    // The key that stopped the film is used up: no later entry runs.
    editor.takeKey();
    editor.playing = false;
    // The labels drawn during the film left out the onion skin's marks, so the label is drawn
    // again once `playing` is false.
    if (editor.onionSkinShown()) drawLabel(editor);
    redrawEditWindow(editor);
    clearMessageLine(editor);
}

void scrollPageRight(Editor& editor) {
    EditorState& s = editor.model.state;
    if (s.windowColumn >= lastWindowColumn(editor)) return;
    eraseWindowFrame(editor);
    // Origin 8 goes to 24 / 16 * 16 = 16, and 16 goes to 32; near the right edge the last origin
    // is taken instead.
    int next = (s.windowColumn + pageColumns) / pageColumns * pageColumns;
    s.windowColumn = static_cast<int16_t>(std::min(next, lastWindowColumn(editor)));
    drawCursorPosition(editor);
    // With another key waiting, the cells are left for a later redraw; the origin and the position
    // text are already up to date.
    if (!editor.keyWaiting()) redrawEditWindow(editor);
}

void scrollPageLeft(Editor& editor) {
    EditorState& s = editor.model.state;
    // Origin 0 must stop here, as the division below would make it -16.
    if (s.windowColumn <= 0) return;
    eraseWindowFrame(editor);
    // Truncating toward zero: every origin from 8 to 31 goes to 0.
    s.windowColumn =
        static_cast<int16_t>((s.windowColumn - pageColumns) / pageColumns * pageColumns);
    drawCursorPosition(editor);
    if (!editor.keyWaiting()) redrawEditWindow(editor);
}

void scrollWindowColumns(Editor& editor, int columns) {
    EditorState& s = editor.model.state;
    // A move that the picture's edge stops altogether returns before anything is drawn. Otherwise
    // the cursor's picture column changes though its window place does not, so the position text
    // is drawn again.
    int origin = std::clamp(s.windowColumn + columns, 0, lastWindowColumn(editor));
    if (origin == s.windowColumn) return;
    eraseWindowFrame(editor);
    s.windowColumn = static_cast<int16_t>(origin);
    drawCursorPosition(editor);
    redrawEditWindow(editor);
}

void centreWindowOn(Editor& editor, int c, int r) {
    EditorState& s = editor.model.state;
    const EditGrid& grid = editGrid(editor);
    r = std::max(r, static_cast<int>(s.firstRow));
    eraseWindowFrame(editor);
    s.windowColumn = static_cast<int16_t>(centredOrigin(c, grid.columns, lastWindowColumn(editor)));
    s.windowRow = static_cast<int16_t>(centredOrigin(r, grid.rows, lastWindowRow(editor)));
    setCursor(editor, c - s.windowColumn, r - s.windowRow);
    redrawEditWindow(editor);
}

void fitWindowOn(Editor& editor, int c, int r) {
    EditorState& s = editor.model.state;
    const EditGrid& grid = editGrid(editor);
    auto fitted = [](int origin, int last) {
        return std::clamp(origin / windowStep * windowStep, 0, last);
    };
    // The old origin may be too far right for a larger window: in a 64-column picture at 32 x 32,
    // origin 40 becomes 32.
    int wc = fitted(s.windowColumn, lastWindowColumn(editor));
    int wr = fitted(s.windowRow, lastWindowRow(editor));
    // Columns and rows are tested apart, so the window can be centred on one axis and keep its
    // place on the other.
    if (c < wc || c >= wc + grid.columns)
        wc = centredOrigin(c, grid.columns, lastWindowColumn(editor));
    if (r < wr || r >= wr + grid.rows) wr = centredOrigin(r, grid.rows, lastWindowRow(editor));
    s.windowColumn = static_cast<int16_t>(wc);
    s.windowRow = static_cast<int16_t>(wr);
    setCursor(editor, c - wc, r - wr);
}

void stepZoom(Editor& editor) {
    EditorState& s = editor.model.state;
    // The erasing needs the old level's grid, and the cursor's picture cell must be read before
    // its window place is reset below.
    eraseWindowFrame(editor);
    int c = editor.model.cursorPictureColumn(), r = editor.model.cursorPictureRow();
    editor.zoom = nextZoom(editor.zoom);
    // The bed is drawn anew, so there is no frame to erase; cell (0, 0) is one at any level.
    s.cursorColumn = 0;
    // fitWindowOn calls setCursor, which draws a bed-coloured frame at the stored place; place 40
    // of a whole-frame window would fall outside the 16 x 16 grid.
    s.cursorRow = 0;
    drawEditWindowBed(editor);
    fitWindowOn(editor, c, r);
    redrawEditWindow(editor);
}

void stepCursor(Editor& editor, CursorStep step, const std::function<void()>& leaving) {
    EditorState& s = editor.model.state;
    bool horizontal = step == CursorStep::right || step == CursorStep::left;
    int delta = (step == CursorStep::right || step == CursorStep::down) ? 1 : -1;
    // A reference into the state, so that assigning to it below scrolls the window; `place` is
    // only a copy.
    int16_t& origin = horizontal ? s.windowColumn : s.windowRow;
    int place = horizontal ? s.cursorColumn : s.cursorRow;
    int lastOrigin = horizontal ? lastWindowColumn(editor) : lastWindowRow(editor);
    int lastWindowCell = (horizontal ? editGrid(editor).columns : editGrid(editor).rows) - 1;
    auto moveTo = [&](int newPlace) {
        if (horizontal)
            setCursor(editor, newPlace, s.cursorRow);
        else
            setCursor(editor, s.cursorColumn, newPlace);
    };

    int next = place + delta;
    if (next >= 0 && next <= lastWindowCell) {
        leaving();
        moveTo(next);
        return;
    }
    int nextOrigin = origin + delta * windowStep;
    // At the picture's edge nothing moves, and returning here also keeps `leaving` from running.
    if (nextOrigin < 0 || nextOrigin > lastOrigin) return;
    eraseWindowFrame(editor);
    leaving();
    // Assigned after `leaving`, which still needs the old origin and cursor. At 32 x 32, origin 0
    // and place 31 become origin 8 and place 24: picture column 31, then 32.
    origin = static_cast<int16_t>(nextOrigin);
    // The cursor cell moves by one: window column or row 8 after a step forwards, 7 back.
    moveTo(place - delta * (windowStep - 1));
    redrawEditWindow(editor);
}

void switchViewMode(Editor& editor) {
    EditorState& s = editor.model.state;
    eraseWindowFrame(editor);
    s.setFilmMode(!s.filmMode);
    s.logo = 0;
    // redrawStrip draws no further than one position past the last column, so a logo's remaining
    // columns would otherwise stay on the screen in film mode.
    blankStripBeyondFrame(editor);
    resetView(editor);
}

void resetView(Editor& editor) {
    EditorState& s = editor.model.state;
    s.windowColumn = 0;
    s.windowRow = 0;
    setCursor(editor, 0, s.firstRow);
    s.frame = 0;
    drawLabel(editor);
    redrawStrip(editor);
    redrawEditWindow(editor);
}

void blankStripBeyondFrame(Editor& editor) {
    // Column 64 starts at pixel 2 * 64 + 50 = 178 and column 255 ends at 561; the 32 rows take up
    // y 348..411.
    editor.display.setColour(colours::background);
    editor.display.bar(logoStripLeft, stripTop, stripRight, stripBottom);
}

}  // namespace qv
