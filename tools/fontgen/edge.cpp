/*
 * Grows a rim around a body by stamping a neighbourhood, chosen by kind and width, at each body
 * cell and keeping the cells the body itself leaves free.
 */
#include "edge.h"

namespace fontgen {
namespace {

bool reaches(EdgeKind kind, int dx, int dy, int width) {
    switch (kind) {
        case EdgeKind::round:
            // The half cell lets a width of 1 take the diagonal neighbours too.
            return dx * dx + dy * dy <= width * width + width;
        case EdgeKind::square:
            return dx >= -width && dx <= width && dy >= -width && dy <= width;
        case EdgeKind::shadow: {
            bool outline = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
            bool shade = dx >= 0 && dy >= 0 && dx <= width && dy <= width;
            return outline || shade;
        }
    }
    return false;
}

}  // namespace

Bitmap edgeOf(const Bitmap& body, EdgeKind kind, int width) {
    Bitmap edge(body.size);
    // One more than the width, so that the shadow's one-cell outline is still searched at width 0;
    // the round and square shapes reach no further than the width itself.
    const int reach = width + 1;
    for (int y = 0; y < body.size; ++y)
        for (int x = 0; x < body.size; ++x) {
            if (!body.at(x, y)) continue;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (reaches(kind, dx, dy, width) && !body.at(x + dx, y + dy))
                        edge.set(x + dx, y + dy);
        }
    return edge;
}

}  // namespace fontgen
