#pragma once
#include <cstdint>
#include <vector>

namespace qv::tool {

// A dithered region made closer to its picture as seen from a little way off: each cell may
// take the other of the two levels around its own tone where that brings the region, blurred
// slightly (3 x 3, sigma 0.7 cells, as the eye merges neighbouring cells), nearer the picture
// blurred alike. `target` holds each cell's tone, `levels` each cell's level number, which is
// changed; `fixed` cells (transparent ones) keep theirs and count no difference.
struct RefineRegion {
    int width = 0, height = 0;
    const std::vector<int>* target = nullptr;
    const std::vector<bool>* fixed = nullptr;
    int base = 0, span = 0, levelCount = 0;  // level i's tone: base + i * span / (levelCount - 1)
};
void refineDither(const RefineRegion& region, std::vector<int>& levels);

}  // namespace qv::tool
