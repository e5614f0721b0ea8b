/*
 * Copies a rectangle of cells into a clip and writes a clip back at another place, cut to a limit.
 */
#include "ops/cell_copy.h"

#include <algorithm>

namespace qv {

void copyCells(const Model& model, CellRect area, CellClip& clip) {
    // The size is set first because clip.set computes each index from the width.
    clip.width = area.width();
    clip.height = area.height();
    for (int r = 0; r < clip.height; ++r)
        for (int c = 0; c < clip.width; ++c)
            clip.set(c, r, model.pictureCell(area.left + c, area.top + r));
}

CellRect clipLanding(const CellClip& clip, int column, int row, CellRect within) {
    if (clip.empty()) return {};
    CellRect landing{std::max(column, within.left), std::max(row, within.top),
                     std::min(column + clip.width - 1, within.right),
                     std::min(row + clip.height - 1, within.bottom)};
    return landing.empty() ? CellRect{} : landing;
}

CellRect placeClip(Model& model, const CellClip& clip, int column, int row, CellRect within) {
    CellRect landing = clipLanding(clip, column, row, within);
    // An empty landing runs from 0 to -1, so nothing is written. With column -2 and a left limit
    // of 0, reading starts at clip column 2.
    for (int r = landing.top; r <= landing.bottom; ++r)
        for (int c = landing.left; c <= landing.right; ++c)
            model.setPictureCell(c, r, clip.at(c - column, r - row));
    return landing;
}

}  // namespace qv
