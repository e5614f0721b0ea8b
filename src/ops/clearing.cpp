#include "ops/clearing.h"

namespace qv {

void fillRows(Model& model, Area area, int shade) {
    ColumnSpan span = columnsOf(model, area);
    for (int x = span.first; x <= span.last; ++x)
        for (int y = model.state.firstRow; y <= lastRow; ++y) model.setPictureCell(x, y, shade);
}

void clearAllPlanes(Model& model) {
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = model.state.firstRow; y <= lastRow; ++y) model.store.setCell(x, y, z, 0);
}

}  // namespace qv
