#pragma once
#include "picture/editor.h"

namespace qv {

// The cursor cell painted with the shade, which becomes the paint shade, and drawn so.
void paintAtCursor(Editor& editor, int shade);

}  // namespace qv
