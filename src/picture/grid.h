#pragma once
#include <string>

#include "picture/editor.h"

namespace qv {

// Grid point (x, y) is the 2 x 2 pixel block at (2x, 2y + 40).
constexpr int gridTop = 40;

// A colour of 100 or more draws texture: each pixel colour 5 or 6 at random.
void gridDot(Editor& editor, int x, int y, int colour);
// Two pixels thick, in the current drawing colour.
void gridLine(Display& display, int x1, int y1, int x2, int y2);
void gridBar(Display& display, int x1, int y1, int x2, int y2);
// A ring two grid units wide in colour 4 around an interior of colour 6.
void drawPanel(Display& display, int x1, int y1, int x2, int y2);

}  // namespace qv
