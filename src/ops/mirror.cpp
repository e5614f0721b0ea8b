#include "ops/mirror.h"

namespace qv {
namespace {

void exchange(Model& model, int x1, int y1, int x2, int y2) {
    uint8_t first = model.pictureCell(x1, y1);
    model.setPictureCell(x1, y1, model.pictureCell(x2, y2));
    model.setPictureCell(x2, y2, first);
}

}  // namespace

void mirrorColumns(Model& model, Area area) {
    ColumnSpan span = columnsOf(model, area);
    for (int y = 0; y <= lastRow; ++y)
        for (int i = (span.last - span.first) / 2; i >= 0; --i)
            exchange(model, span.first + i, y, span.last - i, y);
}

void mirrorRows(Model& model, Area area) {
    ColumnSpan span = columnsOf(model, area);
    int top = model.state.firstRow;
    // About the middle of rows top..31: with row 0 kept out, row 16 stays in place.
    for (int x = span.first; x <= span.last; ++x)
        for (int j = 15; j >= top; --j) exchange(model, x, j, x, top + lastRow - j);
}

}  // namespace qv
