#include "picture/navigation.h"

#include <algorithm>

#include "picture/colours.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

constexpr int frameCount = filmFrames;
constexpr int frameStepMs = 200;
constexpr int windowStep = 8;
constexpr int lastWindowCell = windowCells - 1;
constexpr int lastWindowRow = lastRow + 1 - windowCells;  // 16
constexpr int pageColumns = 16;
const char* const playbackMessage =
    N_("Taste dr\x81"
       "cken");

// Strip positions of columns 64..255, which only logo mode uses.
constexpr int logoStripLeft = 178, stripTop = 348, stripRight = 561, stripBottom = 411;

int16_t wrappedFrame(int frame) {
    return static_cast<int16_t>((frame + frameCount) % frameCount);
}

int lastWindowColumn(const Editor& editor) {
    return editor.model.state.lastColumn - lastWindowCell;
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
    setCursor(editor, 0, s.firstRow);
    redrawEditWindow(editor);
}

void moveWindowEnd(Editor& editor) {
    EditorState& s = editor.model.state;
    eraseWindowFrame(editor);
    s.windowColumn = static_cast<int16_t>(lastWindowColumn(editor));
    s.windowRow = lastWindowRow;
    setCursor(editor, lastWindowCell, lastWindowCell);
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
    editor.playing = true;
    if (onionSkin) redrawEditWindow(editor);
    // The key check follows each frame, so at least one step is made.
    do {
        editor.model.state.frame = wrappedFrame(editor.model.state.frame + step);
        editor.clock.waitMs(frameStepMs);
        showFrame(editor);
    } while (!editor.keyWaiting());
    if (editor.readKey() == keys::extended) editor.readKey();
    // The key that stopped the film is used up: no later entry runs.
    editor.takeKey();
    editor.playing = false;
    if (editor.onionSkinShown()) drawLabel(editor);
    redrawEditWindow(editor);
    clearMessageLine(editor);
}

void scrollPageRight(Editor& editor) {
    EditorState& s = editor.model.state;
    if (s.windowColumn >= lastWindowColumn(editor)) return;
    eraseWindowFrame(editor);
    s.windowColumn =
        static_cast<int16_t>((s.windowColumn + pageColumns) / pageColumns * pageColumns);
    if (!editor.keyWaiting()) redrawEditWindow(editor);
}

void scrollPageLeft(Editor& editor) {
    EditorState& s = editor.model.state;
    if (s.windowColumn <= 0) return;
    eraseWindowFrame(editor);
    // Truncating toward zero: every origin from 8 to 31 goes to 0.
    s.windowColumn =
        static_cast<int16_t>((s.windowColumn - pageColumns) / pageColumns * pageColumns);
    if (!editor.keyWaiting()) redrawEditWindow(editor);
}

void scrollWindowColumns(Editor& editor, int columns) {
    EditorState& s = editor.model.state;
    int origin = std::clamp(s.windowColumn + columns, 0, lastWindowColumn(editor));
    if (origin == s.windowColumn) return;
    eraseWindowFrame(editor);
    s.windowColumn = static_cast<int16_t>(origin);
    redrawEditWindow(editor);
}

void centreWindowOn(Editor& editor, int c, int r) {
    EditorState& s = editor.model.state;
    r = std::max(r, static_cast<int>(s.firstRow));
    // Origins are multiples of 8: the cell lands on window column and row 4..11.
    auto origin = [](int cell, int last) {
        int centred = cell - windowStep / 2 >= 0 ? (cell - windowStep / 2) / windowStep : -1;
        return std::clamp(centred * windowStep, 0, last);
    };
    eraseWindowFrame(editor);
    s.windowColumn = static_cast<int16_t>(origin(c, lastWindowColumn(editor)));
    s.windowRow = static_cast<int16_t>(origin(r, lastWindowRow));
    setCursor(editor, c - s.windowColumn, r - s.windowRow);
    redrawEditWindow(editor);
}

void stepCursor(Editor& editor, CursorStep step, const std::function<void()>& leaving) {
    EditorState& s = editor.model.state;
    bool horizontal = step == CursorStep::right || step == CursorStep::left;
    int delta = (step == CursorStep::right || step == CursorStep::down) ? 1 : -1;
    int16_t& origin = horizontal ? s.windowColumn : s.windowRow;
    int place = horizontal ? s.cursorColumn : s.cursorRow;
    int lastOrigin = horizontal ? lastWindowColumn(editor) : lastWindowRow;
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
    if (nextOrigin < 0 || nextOrigin > lastOrigin) return;
    eraseWindowFrame(editor);
    leaving();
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
    editor.display.setColour(colours::background);
    editor.display.bar(logoStripLeft, stripTop, stripRight, stripBottom);
}

}  // namespace qv
