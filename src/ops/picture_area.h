#pragma once
#include "model/model.h"

namespace qv {

// What a picture operation works on: the lower-case key the whole current picture, the
// upper-case key the 32-column block that holds the cursor.
enum class Area { picture, cursorBlock };

struct ColumnSpan {
    int first;
    int last;
};

inline ColumnSpan columnsOf(const Model& model, Area area) {
    if (area == Area::picture) return {0, model.state.lastColumn};
    int start = model.cursorBlockStart();
    return {start, start + blockColumns - 1};
}

}  // namespace qv
