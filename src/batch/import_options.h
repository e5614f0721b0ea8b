#pragma once

#include "batch/dither.h"
#include "batch/picture_placement.h"

namespace qv::tool {

// What an import is asked for, by quenvard-tool's options or the page's controls.
struct ImportOptions {
    int logo = 0;
    bool film = false;         // cut the picture into 64-column frames, in reading order
    bool row0 = false;         // the picture's top row is store row 0 instead of row 1
    bool logos = false;        // cut the picture into 32-row bands, one a logo
    bool logosBySize = false;  // so too a 256 x 128 picture: no logo was named
    Dither dither = Dither::none;
    Fit fit = Fit::clip;
    bool invert = false;   // light and dark swapped before the shades are chosen
    bool opaque = false;   // no shade 0 where the picture is opaque
    bool stretch = false;  // the picture's greys stretched to the full range
};

}  // namespace qv::tool
