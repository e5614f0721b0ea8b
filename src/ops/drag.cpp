/*
 * Rotates the current picture, or one region of it, cyclically in four directions. A whole-picture
 * drag reduces its distance first, then copies each row or column into the shared line buffer and
 * writes it back shifted, so its cost doesn't grow with the distance. A block drag repeats a
 * one-cell step instead, holding only the edge cell that wraps round. Vertical moves stay within
 * the worked rows, while horizontal ones take in row 0 too.
 */
#include "ops/drag.h"

#include <array>
#include <cstdint>

namespace qv {
namespace {

// Up and down always rotate by a distance within rows 1..31.
constexpr int rotatedRows = 31;

// One row or column of the picture while it rotates, made once.
std::array<uint8_t, PictureStore::columns> lineBuffer{};

// Expects d in 0..30. With d = 3 and rows 1..31, row 1 takes old row 4, and rows 29..31 take old
// rows 1..3.
void rotateColumnsUp(Model& model, int d) {
    auto& buffer = lineBuffer;
    int top = model.state.firstRow;
    for (int x = 0; x <= model.state.lastColumn; ++x) {
        for (int j = top; j <= lastRow; ++j) buffer[j] = model.pictureCell(x, j);
        for (int j = top; j <= lastRow - d; ++j) model.setPictureCell(x, j, buffer[j + d]);
        for (int j = lastRow + 1 - d; j <= lastRow; ++j)
            model.setPictureCell(x, j, buffer[j + d - rotatedRows]);
    }
}

// The reverse of rotateColumnsUp: with d = 3, rows 1..3 take old rows 29..31 and row 4 takes old
// row 1.
void rotateColumnsDown(Model& model, int d) {
    auto& buffer = lineBuffer;
    int top = model.state.firstRow;
    for (int x = 0; x <= model.state.lastColumn; ++x) {
        for (int j = top; j <= lastRow; ++j) buffer[j] = model.pictureCell(x, j);
        for (int j = top; j <= d; ++j) model.setPictureCell(x, j, buffer[rotatedRows - d + j]);
        for (int j = d + 1; j <= lastRow; ++j) model.setPictureCell(x, j, buffer[j - d]);
    }
}

// Cell i of each row takes the old cell i + shift, modulo the width.
void rotateRows(Model& model, int shift) {
    auto& buffer = lineBuffer;
    int width = model.state.lastColumn + 1;
    for (int y = 0; y <= lastRow; ++y) {
        for (int i = 0; i < width; ++i) buffer[i] = model.pictureCell(i, y);
        // The remainder of a negative number is negative in C++, so the width is added and the
        // remainder taken again: width 64, shift -3, i = 0 gives -3, then 61.
        for (int i = 0; i < width; ++i)
            model.setPictureCell(i, y, buffer[((i + shift) % width + width) % width]);
    }
}

void blockStepUp(Model& model, const CellRect& r) {
    for (int x = r.left; x <= r.right; ++x) {
        uint8_t kept = model.pictureCell(x, r.top);
        // Runs towards the source side, so each cell is read before it is overwritten; only the
        // top one needs keeping.
        for (int j = r.top; j < r.bottom; ++j)
            model.setPictureCell(x, j, model.pictureCell(x, j + 1));
        model.setPictureCell(x, r.bottom, kept);
    }
}

void blockStepDown(Model& model, const CellRect& r) {
    for (int x = r.left; x <= r.right; ++x) {
        uint8_t kept = model.pictureCell(x, r.bottom);
        // Goes from the bottom upwards; the other order would smear the top cell down the whole
        // column.
        for (int j = r.bottom - 1; j >= r.top; --j)
            model.setPictureCell(x, j + 1, model.pictureCell(x, j));
        model.setPictureCell(x, r.top, kept);
    }
}

void blockStepRight(Model& model, const CellRect& r) {
    for (int y = r.top; y <= r.bottom; ++y) {
        uint8_t kept = model.pictureCell(r.right, y);
        for (int i = r.right - 1; i >= r.left; --i)
            model.setPictureCell(i + 1, y, model.pictureCell(i, y));
        model.setPictureCell(r.left, y, kept);
    }
}

void blockStepLeft(Model& model, const CellRect& r) {
    for (int y = r.top; y <= r.bottom; ++y) {
        uint8_t kept = model.pictureCell(r.left, y);
        for (int i = r.left; i < r.right; ++i)
            model.setPictureCell(i, y, model.pictureCell(i + 1, y));
        model.setPictureCell(r.right, y, kept);
    }
}

}  // namespace

CellRect rotatePicture(Model& model, DragDirection direction, int n) {
    int width = model.state.lastColumn + 1;
    CellRect picture = regionOf(model, Area::picture);
    switch (direction) {
        case DragDirection::up:
            rotateColumnsUp(model, n % rotatedRows);
            return workedRows(model, picture);
        case DragDirection::down:
            rotateColumnsDown(model, n % rotatedRows);
            return workedRows(model, picture);
        case DragDirection::left:
            rotateRows(model, n % width);
            break;
        case DragDirection::right:
            // A move to the right by n means reading n cells to the left, hence the negative
            // shift.
            rotateRows(model, -(n % width));
            break;
    }
    // The whole picture is reported even when the distance reduces to 0.
    return picture;
}

CellRect rotateBlock(Model& model, const CellRect& region, DragDirection direction, int steps) {
    bool vertical = direction == DragDirection::up || direction == DragDirection::down;
    CellRect moved = vertical ? workedRows(model, region) : region;
    if (moved.empty()) return {};
    // Steps aren't reduced by the region's size: in a region 32 columns wide, 32 steps to the left
    // do all the work and end where they began.
    for (int k = 0; k < steps; ++k) {
        switch (direction) {
            case DragDirection::up:
                blockStepUp(model, moved);
                break;
            case DragDirection::down:
                blockStepDown(model, moved);
                break;
            case DragDirection::left:
                blockStepLeft(model, moved);
                break;
            case DragDirection::right:
                blockStepRight(model, moved);
                break;
        }
    }
    return moved;
}

}  // namespace qv
