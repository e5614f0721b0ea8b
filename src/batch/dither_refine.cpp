#include "batch/dither_refine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv::tool {
namespace {

// The blur's weights in thousandths: a neighbour across or down exp(-1 / (2 * 0.7^2)) of the
// cell's own, a diagonal one its square.
constexpr int ownWeight = 1000, sideWeight = 360, cornerWeight = 130;
constexpr int maxPasses = 8;

int weightOf(int dx, int dy) {
    const int off = std::abs(dx) + std::abs(dy);
    return off == 0 ? ownWeight : off == 1 ? sideWeight : cornerWeight;
}

}  // namespace

void refineDither(const RefineRegion& r, std::vector<int>& levels) {
    const int w = r.width, h = r.height, steps = r.levelCount - 1;
    auto toneOf = [&](int level) { return r.base + level * r.span / steps; };
    auto at = [w](int x, int y) { return static_cast<size_t>(y) * w + x; };
    // The shown tone less the picture's, blurred: the difference the eye sees at each cell.
    std::vector<long long> seen(static_cast<size_t>(w) * h, 0);
    auto spread = [&](int x, int y, long long change) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int xx = x + dx, yy = y + dy;
                if (xx >= 0 && xx < w && yy >= 0 && yy < h)
                    seen[at(xx, yy)] += change * weightOf(dx, dy);
            }
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!(*r.fixed)[at(x, y)])
                spread(x, y, toneOf(levels[at(x, y)]) - (*r.target)[at(x, y)]);
    // How much nearer the blurred region comes if the cell's tone moves by `change`.
    auto gain = [&](int x, int y, long long change) {
        long long better = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int xx = x + dx, yy = y + dy;
                if (xx < 0 || xx >= w || yy < 0 || yy >= h) continue;
                const long long now = seen[at(xx, yy)];
                better += std::llabs(now) - std::llabs(now + change * weightOf(dx, dy));
            }
        return better;
    };
    for (int pass = 0; pass < maxPasses; ++pass) {
        bool changed = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if ((*r.fixed)[at(x, y)]) continue;
                // The two levels around the cell's own tone.
                const int t = (*r.target)[at(x, y)];
                const int below = std::clamp((t - r.base) * steps / std::max(1, r.span), 0, steps);
                const int above = std::min(below + 1, steps);
                int& level = levels[at(x, y)];
                const int other = level == below ? above : below;
                if (other == level) continue;
                const long long change = toneOf(other) - toneOf(level);
                if (gain(x, y, change) <= 0) continue;
                spread(x, y, change);
                level = other;
                changed = true;
            }
        if (!changed) break;
    }
}

}  // namespace qv::tool
