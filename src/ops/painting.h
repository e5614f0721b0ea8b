#pragma once
#include "picture/editor.h"

namespace qv {

// Space: draw mode on (with its mark beside the paint-shade swatch) or off.
void switchDrawMode(Editor& editor);
void drawDrawModeMark(Display& display);

}  // namespace qv
