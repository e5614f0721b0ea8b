#pragma once
#include "bitmap.h"

namespace fontgen {

// The small size drawn by hand: rendering a scalable font at six cells of height reads badly.
// The body of character code 32..95, up to 5 x 6 cells, centred across an 8-cell square with a
// free row above and below for the edge.
Bitmap smallBody(int code);

}  // namespace fontgen
