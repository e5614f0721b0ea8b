/*
 * Draws the store, one logo or one frame by repeating each cell's shade over a square of pixels.
 * The selection fixes the first column, the first plane and the extent; a single loop then maps
 * each pixel back to its cell. The scale must be at least 1, as pixel coordinates are divided by
 * it.
 */
#include "batch/index_image.h"

namespace qv::tool {

IndexImage renderStore(const PictureStore& store, Selection selection, int scale) {
    int columns = PictureStore::columns, rows = PictureStore::rows * PictureStore::planes;
    int x0 = 0, z0 = 0;
    if (selection.kind == Selection::logo) {
        rows = PictureStore::rows;
        z0 = selection.number;
    } else if (selection.kind == Selection::frame) {
        columns = frameColumns;
        rows = PictureStore::rows;
        x0 = frameColumns * (selection.number % framesPerPlane);
        z0 = selection.number / framesPerPlane;
    }
    IndexImage image;
    image.width = columns * scale;
    image.height = rows * scale;
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        int row = y / scale;
        // Whole-store rows run on through the planes: at scale 2, y = 70 is row 35, so plane 1,
        // row 3.
        int z = z0 + row / PictureStore::rows, cellRow = row % PictureStore::rows;
        uint8_t* out = image.pixels.data() + static_cast<size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) out[x] = store.cell(x0 + x / scale, cellRow, z);
    }
    return image;
}

}  // namespace qv::tool
