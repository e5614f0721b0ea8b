/*
 * Scans the tile grid row by row for runs of changed tiles and extends a rectangle downwards while
 * equal runs follow. The dirty flags are only read.
 */
#include "platform/dirty_rects.h"

namespace qv {

int collectDirtyRects(const Display& display, DirtyRects& rects) {
    constexpr int T = Display::tileSize;
    int count = 0;
    for (int ty = 0; ty < Display::tileRows; ++ty) {
        int rowStart = count;
        for (int tx = 0; tx < Display::tileColumns;) {
            if (!display.tileDirty(tx, ty)) {
                ++tx;
                continue;
            }
            int start = tx;
            while (tx < Display::tileColumns && display.tileDirty(tx, ty)) ++tx;
            ScreenRect r{start * T, ty * T, (tx - start) * T, T};
            bool joined = false;
            for (int i = 0; i < rowStart && !joined; ++i) {
                ScreenRect& above = rects[i];
                // Dirty tiles 2 to 4 in tile rows 1 and 2 give {32, 16, 48, 16} first, then its
                // height grows to 32.
                if (above.x == r.x && above.w == r.w && above.y + above.h == r.y) {
                    above.h += r.h;
                    joined = true;
                }
            }
            if (!joined) rects[count++] = r;
        }
    }
    return count;
}

}  // namespace qv
