#pragma once
#include "lettering/lettering_state.h"
#include "picture/editor.h"

namespace qv {

// Stamps typed characters glyph by glyph into the current picture at the cursor, in the
// current font set and size, until Enter, Esc or an extended key; Backspace erases the glyph
// left of the pen. Then moves the cursor to the next text line and redraws the views.
void enterCallSign(Editor& editor, Lettering& lettering);

}  // namespace qv
