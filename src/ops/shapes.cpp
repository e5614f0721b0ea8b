#include "ops/shapes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace qv {
namespace {

using Visit = std::function<void(int, int)>;

// The usual Bresenham line: every step moves one cell along the longer axis.
void lineCells(ShapeCorners k, const Visit& visit) {
    int dx = std::abs(k.column2 - k.column1), dy = -std::abs(k.row2 - k.row1);
    int sx = k.column1 < k.column2 ? 1 : -1, sy = k.row1 < k.row2 ? 1 : -1;
    int error = dx + dy;
    int c = k.column1, r = k.row1;
    for (;;) {
        visit(c, r);
        if (c == k.column2 && r == k.row2) return;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            c += sx;
        }
        if (twice <= dx) {
            error += dx;
            r += sy;
        }
    }
}

void rectangleCells(CellRect box, bool filled, const Visit& visit) {
    for (int r = box.top; r <= box.bottom; ++r)
        for (int c = box.left; c <= box.right; ++c)
            if (filled || r == box.top || r == box.bottom || c == box.left || c == box.right)
                visit(c, r);
}

// The outline of the ellipse inscribed in the box, as the leftmost and rightmost cell of each
// of its rows: the integer midpoint walk over a bounding box of any size, which plots each
// step in all four quadrants at once and so is symmetric in both axes. The spans of a row
// that the walk reaches more than once are joined.
struct RowSpans {
    std::array<int, PictureStore::rows> first{}, last{};
    std::array<bool, PictureStore::rows> used{};
    void add(int c, int r) {
        if (r < 0 || r >= PictureStore::rows) return;
        if (!used[r]) {
            used[r] = true;
            first[r] = last[r] = c;
        }
        first[r] = std::min(first[r], c);
        last[r] = std::max(last[r], c);
    }
};

void ellipseOutline(CellRect box, const Visit& plot) {
    int64_t a = box.right - box.left, b = box.bottom - box.top, b1 = b & 1;
    int64_t dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
    int64_t error = dx + dy + b1 * a * a;
    int x0 = box.left, x1 = box.right;
    int y0 = box.top + static_cast<int>((b + 1) / 2), y1 = y0 - static_cast<int>(b1);
    int64_t stepX = 8 * b * b, stepY = 8 * a * a;
    do {
        plot(x1, y0);
        plot(x0, y0);
        plot(x0, y1);
        plot(x1, y1);
        int64_t twice = 2 * error;
        if (twice <= dy) {
            ++y0;
            --y1;
            dy += stepY;
            error += dy;
        }
        if (twice >= dx || 2 * error > dy) {
            ++x0;
            --x1;
            dx += stepX;
            error += dx;
        }
    } while (x0 <= x1);
    // A box one or two cells wide ends the walk early: its tips follow.
    while (y0 - y1 <= b) {
        plot(x0 - 1, y0);
        plot(x1 + 1, y0++);
        plot(x0 - 1, y1);
        plot(x1 + 1, y1--);
    }
}

// The outline's marks, a cell of the box each, so that each cell is visited once.
std::array<uint8_t, PictureStore::columns * PictureStore::rows> seen;

// The outline or, filled, each row from its first outline cell to its last.
void ellipseCells(CellRect box, bool filled, const Visit& visit) {
    RowSpans spans;
    if (filled) {
        ellipseOutline(box, [&](int c, int r) { spans.add(c, r); });
        for (int r = 0; r < PictureStore::rows; ++r)
            if (spans.used[r])
                for (int c = spans.first[r]; c <= spans.last[r]; ++c) visit(c, r);
        return;
    }
    auto index = [&](int c, int r) { return (r - box.top) * box.width() + (c - box.left); };
    bool fits = box.width() * box.height() <= static_cast<int>(seen.size());
    if (fits) std::fill_n(seen.begin(), box.width() * box.height(), 0);
    ellipseOutline(box, [&](int c, int r) {
        if (!box.contains(c, r)) return;
        if (fits) {
            uint8_t& mark = seen[static_cast<size_t>(index(c, r))];
            if (mark) return;
            mark = 1;
        }
        visit(c, r);
    });
}

}  // namespace

CellRect workingArea(const Model& model) {
    return {0, model.state.firstRow, model.state.lastColumn, lastRow};
}

void forEachShapeCell(Shape shape, ShapeCorners corners, CellRect within, const Visit& visit) {
    auto inside = [&](int c, int r) {
        if (within.contains(c, r)) visit(c, r);
    };
    CellRect box = CellRect::spanning(corners.column1, corners.row1, corners.column2, corners.row2);
    switch (shape) {
        case Shape::line:
            lineCells(corners, inside);
            break;
        case Shape::rectangle:
        case Shape::filledRectangle:
            rectangleCells(box, shape == Shape::filledRectangle, inside);
            break;
        case Shape::ellipse:
        case Shape::filledEllipse:
            ellipseCells(box, shape == Shape::filledEllipse, inside);
            break;
    }
}

CellRect drawShape(Model& model, Shape shape, ShapeCorners corners, int shade, CellRect within) {
    CellRect changed;
    forEachShapeCell(shape, corners, within, [&](int c, int r) {
        if (model.pictureCell(c, r) == shade) return;
        model.setPictureCell(c, r, shade);
        changed.include(c, r);
    });
    return changed;
}

}  // namespace qv
