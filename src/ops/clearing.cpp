/*
 * Fills cells with one shade, within a region or across every plane.
 */
#include "ops/clearing.h"

namespace qv {

CellRect fillRegion(Model& model, const CellRect& region, int shade) {
    CellRect rows = workedRows(model, region);
    for (int x = rows.left; x <= rows.right; ++x)
        for (int y = rows.top; y <= rows.bottom; ++y) model.setPictureCell(x, y, shade);
    return rows;
}

CellRect clearAllPlanes(Model& model) {
    CellRect rows{0, model.state.firstRow, PictureStore::columns - 1, lastRow};
    // Writes to the store directly, since setPictureCell reaches only the current picture's plane.
    // Row 0 is kept when firstRow is 1.
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = rows.left; x <= rows.right; ++x)
            for (int y = rows.top; y <= rows.bottom; ++y) model.store.setCell(x, y, z, 0);
    return rows;
}

}  // namespace qv
