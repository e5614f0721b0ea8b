/*
 * Writes a shade to the cursor cell and the model's paint shade, comparing it with the old one
 * first.
 */
#include "ops/painting.h"

namespace qv {

bool paintCursorCell(Model& model, int shade) {
    bool shadeChanged = shade != model.state.paintShade;
    model.state.paintShade = static_cast<int16_t>(shade);
    model.setPictureCell(model.cursorPictureColumn(), model.cursorPictureRow(), shade);
    return shadeChanged;
}

}  // namespace qv
