#include "ops/flood_fill.h"

#include <array>
#include <cstdint>

namespace qv {
namespace {

constexpr int topShade = 3;
// The walk never climbs from row 1 into row 0.
constexpr int lowestRowToClimbFrom = 2;

struct Cell {
    int x;
    int y;
};

constexpr int fillStackSize = 8192;

// The fill's stack of cells, made once: a fill allocates nothing.
struct FillStack {
    std::array<uint8_t, fillStackSize> columns{};
    std::array<uint8_t, fillStackSize> rows{};
    int peak = 0;

    void set(int16_t k, Cell cell) {
        columns[static_cast<size_t>(k)] = static_cast<uint8_t>(cell.x);
        rows[static_cast<size_t>(k)] = static_cast<uint8_t>(cell.y);
    }
    Cell at(int16_t k) const {
        return {columns[static_cast<size_t>(k)], rows[static_cast<size_t>(k)]};
    }
};

FillStack fillStack;

// The first neighbour of (x, y) of shade `target`, in the order right, below, left, above.
bool nextCell(const Model& model, const CellRect& region, Cell at, int target, Cell& next) {
    const Cell candidates[] = {
        {at.x + 1, at.y}, {at.x, at.y + 1}, {at.x - 1, at.y}, {at.x, at.y - 1}};
    const bool inside[] = {
        at.x<region.right, at.y<region.bottom, at.x> region.left, at.y> region.top &&
        at.y >= lowestRowToClimbFrom};
    for (int i = 0; i < 4; ++i) {
        if (!inside[i]) continue;
        if (model.pictureCell(candidates[i].x, candidates[i].y) != target) continue;
        next = candidates[i];
        return true;
    }
    return false;
}

}  // namespace

int fillTarget(const Model& model, int sx, int sy, int paint) {
    int shade = model.pictureCell(sx, sy);
    if (paint != 0) return shade != paint ? shade : 0;
    if (shade != 0) return shade;
    if (sx < model.state.lastColumn) {
        int right = model.pictureCell(sx + 1, sy);
        if (right != 0) return right;
    }
    return topShade;
}

CellRect floodFill(Model& model, const CellRect& region,
                   const std::function<void(int, int)>& painted) {
    int paint = model.state.paintShade;
    Cell start{model.cursorPictureColumn(), model.cursorPictureRow()};
    if (!region.contains(start.x, start.y)) return {};
    CellRect changed;
    int target = fillTarget(model, start.x, start.y, paint);

    // Every entry after entry 0 is a freshly painted cell, and the entries form a path that
    // never climbs into row 0, so the path never needs more than the 8192 entries.
    int16_t top = 0;
    FillStack& stack = fillStack;
    stack.set(top, start);
    stack.peak = 1;
    do {
        Cell next{};
        if (nextCell(model, region, stack.at(top), target, next)) {
            painted(next.x, next.y);
            changed.include(next.x, next.y);
            model.setPictureCell(next.x, next.y, paint);
            top = static_cast<int16_t>(top + 1);
            stack.set(top, next);
            if (top + 1 > stack.peak) stack.peak = top + 1;
        } else {
            top = static_cast<int16_t>(top - 1);
        }
    } while (top >= 1);
    return changed;
}

int lastFillStackPeak() {
    return fillStack.peak;
}

}  // namespace qv
