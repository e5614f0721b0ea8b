#pragma once
#include <array>

#include "platform/display.h"

namespace qv {

// A rectangle of whole tiles, in screen pixels.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};

using DirtyRects = std::array<ScreenRect, Display::tileColumns * Display::tileRows>;

// What a backend sends when presenting: the changed tiles as runs in each tile row, a run
// joined with an equal run just above, so that a changed block is one rectangle. Returns how
// many rectangles it filled in.
int collectDirtyRects(const Display& display, DirtyRects& rects);

}  // namespace qv
