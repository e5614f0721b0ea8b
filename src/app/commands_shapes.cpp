/*
 * Draws lines, rectangles and ellipses through one dialogue that differs only in shape and prompt.
 * The cursor's starting cell is fixed as one corner, and followCursor calls the preview as the
 * cursor moves. Its result decides whether the shape is drawn into the model. Both outcomes then
 * end the preview, clear the message and take the key.
 */
#include "app/commands.h"
#include "app/cursor_gesture.h"
#include "app/shape_preview.h"
#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

const char* const lineMessage = N_("Linie: Pfeile, Enter/Esc");
const char* const rectangleMessage = N_("Rechteck: Pfeile, Enter/Esc");
const char* const filledRectangleMessage = N_("Rechteck voll: Pfeile, Enter/Esc");
const char* const ellipseMessage = N_("Ellipse: Pfeile, Enter/Esc");
const char* const filledEllipseMessage = N_("Ellipse voll: Pfeile, Enter/Esc");

// The cursor cell is the first corner; the shape follows the cursor until Enter draws it in
// the paint shade or Esc leaves the picture as it was.
void drawShapeCommand(App& app, Shape shape, const char* message) {
    Editor& e = app.editor;
    Model& m = e.model;
    showMessage(e, tr(message));
    CursorGesture gesture;
    gesture.column = m.cursorPictureColumn();
    gesture.row = m.cursorPictureRow();
    // Captures by reference and reads the cursor at each call, so preview and final drawing use
    // the same rule. Starting at column 3, row 2 and moving to 9, 5 gives corners 3, 2, 9, 5.
    auto corners = [&] {
        return ShapeCorners{gesture.column, gesture.row, m.cursorPictureColumn(),
                            m.cursorPictureRow()};
    };
    auto preview = [&] { showShapePreview(e, shape, corners(), m.state.paintShade); };
    preview();
    bool draw = followCursor(app, gesture, preview);
    if (draw) drawShape(m, shape, corners(), m.state.paintShade, workingArea(m));
    // Needed after Enter as well as Esc, and only once the shape is in the model.
    endPreview(e);
    clearMessageLine(e);
    e.takeKey();
}

}  // namespace

void lineCommand(App& app) {
    drawShapeCommand(app, Shape::line, lineMessage);
}
void rectangleCommand(App& app) {
    drawShapeCommand(app, Shape::rectangle, rectangleMessage);
}
void filledRectangleCommand(App& app) {
    drawShapeCommand(app, Shape::filledRectangle, filledRectangleMessage);
}
void ellipseCommand(App& app) {
    drawShapeCommand(app, Shape::ellipse, ellipseMessage);
}
void filledEllipseCommand(App& app) {
    drawShapeCommand(app, Shape::filledEllipse, filledEllipseMessage);
}

}  // namespace qv
