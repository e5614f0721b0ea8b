/*
 * Mirrors a region in place by exchanging pairs of cells from the outer edges inwards, left with
 * right over all its rows or top with bottom over its worked rows.
 */
#include "ops/mirror.h"

namespace qv {
namespace {

void exchange(Model& model, int x1, int y1, int x2, int y2) {
    uint8_t first = model.pictureCell(x1, y1);
    model.setPictureCell(x1, y1, model.pictureCell(x2, y2));
    model.setPictureCell(x2, y2, first);
}

}  // namespace

CellRect mirrorColumns(Model& model, const CellRect& region) {
    // Half the width is enough, as going further would swap the pairs back; an odd width leaves
    // its middle column alone.
    for (int y = region.top; y <= region.bottom; ++y)
        for (int i = 0; i < region.width() / 2; ++i)
            exchange(model, region.left + i, y, region.right - i, y);
    return region;
}

CellRect mirrorRows(Model& model, const CellRect& region) {
    CellRect rows = workedRows(model, region);
    // With row 0 kept out of rows 0..31, row 16 stays in place.
    for (int x = rows.left; x <= rows.right; ++x)
        for (int k = 0; k < rows.height() / 2; ++k)
            exchange(model, x, rows.top + k, x, rows.bottom - k);
    return rows;
}

}  // namespace qv
