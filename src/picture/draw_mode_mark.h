#pragma once
#include "platform/display.h"

namespace qv {

// Draw mode's mark beside the paint-shade swatch, drawn and erased.
void drawDrawModeMark(Display& display);
void eraseDrawModeMark(Display& display);

}  // namespace qv
