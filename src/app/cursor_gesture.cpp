/*
 * Turns keys and mouse events into cursor moves until the gesture ends. nextInput waits for one
 * input, and the loop in followCursor turns it into a step or a window cell, moves the cursor and
 * then reports through the callback. The state of a drag lives in locals of that loop; only the
 * first corner goes back to the caller, through the gesture.
 */
#include "app/cursor_gesture.h"

#include <algorithm>

#include "picture/edit_grid.h"
#include "picture/navigation.h"
#include "picture/screen_cells.h"
#include "picture/views.h"

namespace qv {
namespace {

// One key read whole, or one mouse event, whichever comes first; the blink runs meanwhile.
struct Input {
    bool isKey = false;
    uint8_t key = 0, scanCode = 0;
    MouseEvent mouse;
};

Input nextInput(App& app) {
    Editor& e = app.editor;
    Input in;
    for (;;) {
        if (app.mouse.nextMouseEvent(in.mouse)) break;
        bool key = e.idleKeyWaiting();
        // Asked a second time so that a mouse event arriving during the key check goes first; the
        // waiting key stays unread for the next call.
        if (app.mouse.nextMouseEvent(in.mouse)) break;
        if (key) {
            in.isKey = true;
            in.key = e.readKey();
            // An extended key takes two reads; a scan code left behind would be taken for a plain
            // key next time.
            if (in.key == keys::extended) in.scanCode = e.readKey();
            break;
        }
        blinkCursor(e);
    }
    // Done before returning, while the model still holds the position at which the cursor blinked.
    restoreStripDot(e, e.model.cursorPictureColumn(), e.model.cursorPictureRow());
    return in;
}

// The first-row rule of the main loop, after each move.
void keepBelowFirstRow(Editor& e) {
    if (e.model.cursorPictureRow() < e.model.state.firstRow)
        setCursor(e, e.model.state.cursorColumn, e.model.state.firstRow);
}

bool arrowStep(uint8_t scanCode, CursorStep& step) {
    switch (scanCode) {
        case scan::right:
            step = CursorStep::right;
            return true;
        case scan::left:
            step = CursorStep::left;
            return true;
        case scan::down:
            step = CursorStep::down;
            return true;
        case scan::up:
            step = CursorStep::up;
            return true;
        default:
            return false;
    }
}

// The window cell under the pointer, kept inside the window and below the first row.
CellAt windowCellUnder(const Editor& e, const MouseEvent& event) {
    CellAt cell = editCellAt(e, event.x, event.y);
    const EditGrid& grid = editGrid(e);
    cell.column = std::clamp(cell.column, 0, grid.columns - 1);
    // The first row as a window row: firstRow 3 with windowRow 1 gives 2, and with windowRow 5 it
    // gives 0.
    int firstWindowRow = std::max(e.model.state.firstRow - e.model.state.windowRow, 0);
    cell.row = std::clamp(cell.row, firstWindowRow, grid.rows - 1);
    return cell;
}

}  // namespace

bool followCursor(App& app, CursorGesture& gesture, const std::function<void()>& moved) {
    Editor& e = app.editor;
    const EditorState& s = e.model.state;
    bool pressed = false;
    CellAt grabbed, cursorAtPress;  // a moving drag's press and the cursor then
    for (;;) {
        Input in = nextInput(app);
        if (in.isKey) {
            CursorStep step{};
            if (in.key == keys::enter) return true;
            if (in.key == keys::esc) return false;
            if (in.key != keys::extended || !arrowStep(in.scanCode, step)) continue;
            // The callback runs only after the first-row rule, so it sees the cursor's final
            // place.
            stepCursor(e, step, [] {});
            keepBelowFirstRow(e);
            moved();
            continue;
        }
        const MouseEvent& m = in.mouse;
        if (m.button != MouseEvent::Button::left || m.kind == MouseEvent::Kind::wheel) continue;
        if (m.kind == MouseEvent::Kind::press) {
            CellAt cell = editCellAt(e, m.x, m.y);
            // Tested on the unclamped cell, since windowCellUnder would pull an outside press into
            // the window. Such a press starts no drag.
            if (!insideEditWindow(e, cell)) continue;
            pressed = true;
            cell = windowCellUnder(e, m);
            grabbed = cell;
            // A copy, because s refers to the live state and changes with each setCursor.
            cursorAtPress = {s.cursorColumn, s.cursorRow};
            if (gesture.drag == CursorGesture::Drag::corners) {
                // Kept in picture coordinates, so the corner holds its place when the window
                // scrolls.
                gesture.column = s.windowColumn + cell.column;
                gesture.row = s.windowRow + cell.row;
                setCursor(e, cell.column, cell.row);
                moved();
            }
            continue;
        }
        if (!pressed) continue;
        CellAt cell = windowCellUnder(e, m);
        if (gesture.drag == CursorGesture::Drag::moves) {
            const EditGrid& grid = editGrid(e);
            // Measured from the press, not from the last event: cursor 10, press at 4 and pointer
            // at 7 give 13, and clamping at an edge adds up no error.
            cell.column = std::clamp(cursorAtPress.column + cell.column - grabbed.column, 0,
                                     grid.columns - 1);
            cell.row = std::clamp(cursorAtPress.row + cell.row - grabbed.row, 0, grid.rows - 1);
        }
        // Pointer motion within one cell changes nothing and does not run the callback. A release
        // passes here too, so its position counts.
        if (cell.column != s.cursorColumn || cell.row != s.cursorRow) {
            setCursor(e, cell.column, cell.row);
            keepBelowFirstRow(e);
            moved();
        }
        if (m.kind == MouseEvent::Kind::release) {
            pressed = false;
            if (gesture.drag == CursorGesture::Drag::corners) return true;
        }
    }
}

}  // namespace qv
