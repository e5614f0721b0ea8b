/*
 * Fills an IndexPicture from the store, working backwards from each output pixel to the cell that
 * covers it. The selection only moves the origin and narrows the extent, so one loop serves all
 * three kinds. Neither the number nor the scale is checked: the number must exist in the store and
 * the scale be 1 or more.
 */
#include "batch/index_picture.h"

namespace qv::tool {

IndexPicture renderStore(const PictureStore& store, Selection selection, int scale) {
    int columns = PictureStore::columns, rows = PictureStore::rows * PictureStore::planes;
    int x0 = 0, z0 = 0;
    if (selection.kind == Selection::logo) {
        rows = PictureStore::rows;
        z0 = selection.number;
    } else if (selection.kind == Selection::frame) {
        columns = frameColumns;
        rows = PictureStore::rows;
        // With four frames a plane, frame 6 starts at column 128 of plane 1.
        x0 = frameColumns * (selection.number % framesPerPlane);
        z0 = selection.number / framesPerPlane;
    }
    IndexPicture picture;
    picture.width = columns * scale;
    picture.height = rows * scale;
    picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        int row = y / scale;
        int z = z0 + row / PictureStore::rows, cellRow = row % PictureStore::rows;
        uint8_t* out = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
        for (int x = 0; x < picture.width; ++x) out[x] = store.cell(x0 + x / scale, cellRow, z);
    }
    return picture;
}

}  // namespace qv::tool
