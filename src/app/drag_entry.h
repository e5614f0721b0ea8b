#pragma once
#include <optional>

#include "ops/drag.h"
#include "picture/editor.h"

namespace qv {

// The shared entry of "z" and "Z": digits for the distance, then an arrow key for the
// direction. An ordinary key ends it without change and leaves the prompt standing.
struct DragEntry {
    int distance = 1;
    bool extended = false;                   // ended by an extended key
    std::optional<DragDirection> direction;  // that key's arrow, if it was one
};
DragEntry readDragEntry(Editor& editor);

}  // namespace qv
