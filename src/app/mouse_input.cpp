/*
 * Turns mouse events into cursor moves, painting, shade picks and scrolling. A left press in the
 * edit window only records its cell; the first move to another cell turns the press into painting
 * and opens an undo step, and the release or a key closes it. The state between events is the
 * app's gesture: its kind and the last cell reached. Events come in through takeMouseEvent, which
 * restores the cursor's strip dot before it hands them on.
 */
#include "app/mouse_input.h"

#include <cstdlib>

#include "app/cursor_paint.h"
#include "picture/navigation.h"
#include "picture/screen_cells.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {

// Marked for translation but stored untranslated; the history gets it as the step's name.
const char* const mouseDrawingName = NS_("Malen mit der Maus");

namespace {

using Kind = MouseEvent::Kind;
using Gesture = App::MouseGesture::Kind;

constexpr int wheelColumns = 8;

// Window cell (c, r) painted with the paint shade, the cursor on it; rows above `firstRow`
// stay as they are, as with the keys.
void paintWindowCell(Editor& e, CellAt cell) {
    // Cells outside the window are skipped one by one, so a line that leaves the window and comes
    // back still paints its inner parts.
    if (!insideEditWindow(e, cell) || e.model.state.windowRow + cell.row < e.model.state.firstRow)
        return;
    setCursor(e, cell.column, cell.row);
    paintAtCursor(e, e.model.state.paintShade);
}

// Every cell on the straight line from `from` (already painted) to `to`.
void paintLine(Editor& e, CellAt from, CellAt to) {
    // Bresenham's line in whole numbers, with dy kept negative so one error term serves both
    // directions. From (0,0) to (3,1), dx is 3, dy is -1 and the error starts at 2; the cells
    // painted are (1,0), (2,1) and (3,1).
    int dx = std::abs(to.column - from.column), dy = -std::abs(to.row - from.row);
    int sx = from.column < to.column ? 1 : -1, sy = from.row < to.row ? 1 : -1;
    int error = dx + dy;
    CellAt at = from;
    while (!(at == to)) {
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.column += sx;
        }
        if (twice <= dx) {
            error += dx;
            at.row += sy;
        }
        // Painting follows the step, so the start cell is left out and the end cell is included.
        paintWindowCell(e, at);
    }
}

void followPointer(App& app, const MouseEvent& event) {
    App::MouseGesture& g = app.gesture;
    CellAt cell = editCellAt(app.editor, event.x, event.y);
    CellAt last{g.column, g.row};
    if (cell == last) return;
    if (g.kind == Gesture::pressed) {
        g.kind = Gesture::painting;
        // The step has to begin before the pressed cell is painted, or undo would miss that cell.
        app.history.begin(app.model);
        paintWindowCell(app.editor, last);
    }
    paintLine(app.editor, last, cell);
    // Kept even when the cell lies outside the window, so the next line starts where the pointer
    // really was.
    g.column = cell.column;
    g.row = cell.row;
}

void leftPress(App& app, const MouseEvent& event) {
    Editor& e = app.editor;
    CellAt cell = editCellAt(e, event.x, event.y);
    if (insideEditWindow(e, cell)) {
        app.gesture = {Gesture::pressed, cell.column, cell.row};
        return;
    }
    if (stripCellAt(e, event.x, event.y, cell)) centreWindowOn(e, cell.column, cell.row);
}

void leftRelease(App& app, const MouseEvent& event) {
    Editor& e = app.editor;
    App::MouseGesture& g = app.gesture;
    if (g.kind == Gesture::pressed) {
        // A click: the cursor to the cell, nothing painted.
        setCursor(e, g.column, g.row);
        if (e.model.cursorPictureRow() < e.model.state.firstRow)
            setCursor(e, e.model.state.cursorColumn, e.model.state.firstRow);
    } else if (g.kind == Gesture::painting) {
        // The release may lie in a cell no move event reported; the line is drawn up to it before
        // the step closes.
        followPointer(app, event);
    }
    endMouseGesture(app);
}

void rightPress(App& app, const MouseEvent& event) {
    Editor& e = app.editor;
    CellAt cell = editCellAt(e, event.x, event.y);
    if (insideEditWindow(e, cell)) {
        // A window cell needs the window's offset to become a picture cell, while a strip cell
        // already is one.
        choosePaintShade(e, e.model.pictureCell(e.model.state.windowColumn + cell.column,
                                                e.model.state.windowRow + cell.row));
    } else if (stripCellAt(e, event.x, event.y, cell)) {
        choosePaintShade(e, e.model.pictureCell(cell.column, cell.row));
    }
}

// Away from the user is PgUp: the window to the left in logo mode, the next frame in film mode.
void wheel(App& app, int notches) {
    Editor& e = app.editor;
    int step = notches > 0 ? 1 : -1;
    // Counts towards the notches in either direction: -2 gives i = 0 and -1, two passes that in
    // logo mode scroll 8 columns right each. Zero notches do nothing.
    for (int i = 0; i != notches; i += step) {
        if (e.model.state.filmMode)
            stepFrame(e, step);
        else
            scrollWindowColumns(e, -step * wheelColumns);
    }
}

}  // namespace

void takeMouseEvent(App& app, const MouseEvent& event) {
    Editor& e = app.editor;
    // The blink may have left the cursor's strip dot in a blink colour.
    restoreStripDot(e, e.model.cursorPictureColumn(), e.model.cursorPictureRow());
    // Pointer movement alone leaves a run of draw-mode moves open; a press, a release or the wheel
    // ends it.
    if (event.kind != Kind::move) app.history.endRun();
    bool left = event.button == MouseEvent::Button::left;
    switch (event.kind) {
        case Kind::press:
            if (left) {
                // Closes a gesture whose release has not come, so its step is complete before a
                // new one starts.
                endMouseGesture(app);
                leftPress(app, event);
            } else {
                rightPress(app, event);
            }
            break;
        case Kind::move:
            if (app.gesture.kind != Gesture::none) followPointer(app, event);
            break;
        case Kind::release:
            if (left) leftRelease(app, event);
            break;
        case Kind::wheel:
            wheel(app, event.notches);
            break;
    }
}

// May be called at any time, also with no gesture under way: only painting has opened a step, so
// only painting closes one.
void endMouseGesture(App& app) {
    if (app.gesture.kind == Gesture::painting) app.history.end(app.model, mouseDrawingName);
    app.gesture.kind = Gesture::none;
}

}  // namespace qv
