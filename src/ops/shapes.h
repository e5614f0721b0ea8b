#pragma once
#include <functional>

#include "model/cell_rect.h"
#include "model/model.h"

namespace qv {

enum class Shape : uint8_t { line, rectangle, filledRectangle, ellipse, filledEllipse };

// Two cells of the current picture, in any order: a line's ends, or the corners of the
// bounding box (both inclusive) of a rectangle or an ellipse.
struct ShapeCorners {
    int column1 = 0, row1 = 0, column2 = 0, row2 = 0;
};

// The rows firstRow..31 of every column of the current picture: where a shape may draw.
CellRect workingArea(const Model& model);

// Every cell of the shape that lies inside `within`, each exactly once (a preview counts on
// it no more than drawShape does).
void forEachShapeCell(Shape shape, ShapeCorners corners, CellRect within,
                      const std::function<void(int column, int row)>& visit);

// The shape in `shade` in the current picture, its cells outside `within` left as they are;
// returns the rectangle of the cells that changed.
CellRect drawShape(Model& model, Shape shape, ShapeCorners corners, int shade, CellRect within);

}  // namespace qv
