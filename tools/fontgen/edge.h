#pragma once
#include "bitmap.h"

namespace fontgen {

// The rim that keeps a body readable over any picture.
enum class EdgeKind {
    round,   // all cells within a circle of `width` around the body
    square,  // all cells within a square of `width` around the body
    shadow,  // a one-cell outline with a shadow `width` cells down and right
};

// The edge cells of a body: around it, never on it.
Bitmap edgeOf(const Bitmap& body, EdgeKind kind, int width);

}  // namespace fontgen
