#pragma once
#include <algorithm>

namespace qv {

// A rectangle of cells of the current picture, both corners inclusive. What a drawing
// operation works on, and what it hands back as changed (empty when nothing changed).
struct CellRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool operator==(const CellRect&) const = default;
    bool empty() const { return right < left || bottom < top; }
    bool contains(int column, int row) const {
        return column >= left && column <= right && row >= top && row <= bottom;
    }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }

    // Grows to take in one more cell.
    void include(int column, int row) {
        if (empty()) {
            *this = {column, row, column, row};
            return;
        }
        left = std::min(left, column);
        top = std::min(top, row);
        right = std::max(right, column);
        bottom = std::max(bottom, row);
    }

    // The rectangle spanned by two cells given in any order.
    static CellRect spanning(int column1, int row1, int column2, int row2) {
        return {std::min(column1, column2), std::min(row1, row2), std::max(column1, column2),
                std::max(row1, row2)};
    }
};

}  // namespace qv
