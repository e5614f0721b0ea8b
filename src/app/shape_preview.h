#pragma once
#include "ops/shapes.h"
#include "picture/editor.h"

namespace qv {

// The shape's cells in `shade` shown over the current picture, where the last preview was;
// the store stays as it is.
void showShapePreview(Editor& editor, Shape shape, ShapeCorners corners, int shade);
// The overlay taken away; the views show the store again.
void endPreview(Editor& editor);

}  // namespace qv
