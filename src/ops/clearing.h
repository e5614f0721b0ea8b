#pragma once
#include "ops/picture_area.h"

namespace qv {

// "d", "D", "N": after "Löschen ?" answered with "j", rows firstRow..31 of the area take
// the shade.
void confirmFill(Editor& editor, Area area, int shade);
// "n": after "Löschen ?" answered with "j", rows firstRow..31 of every plane become empty.
void confirmClearStore(Editor& editor);

}  // namespace qv
