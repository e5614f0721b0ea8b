#include "ops/drag.h"

#include <array>
#include <cstdint>

namespace qv {
namespace {

// Up and down always rotate by a distance within rows 1..31.
constexpr int rotatedRows = 31;

// One row or column of the picture while it rotates, made once.
std::array<uint8_t, PictureStore::columns> lineBuffer{};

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
        for (int i = 0; i < width; ++i)
            model.setPictureCell(i, y, buffer[((i + shift) % width + width) % width]);
    }
}

void blockStepUp(Model& model, int first) {
    int top = model.state.firstRow;
    for (int x = first; x < first + blockColumns; ++x) {
        uint8_t kept = model.pictureCell(x, top);
        for (int j = top; j < lastRow; ++j) model.setPictureCell(x, j, model.pictureCell(x, j + 1));
        model.setPictureCell(x, lastRow, kept);
    }
}

void blockStepDown(Model& model, int first) {
    int top = model.state.firstRow;
    for (int x = first; x < first + blockColumns; ++x) {
        uint8_t kept = model.pictureCell(x, lastRow);
        for (int j = lastRow - 1; j >= top; --j)
            model.setPictureCell(x, j + 1, model.pictureCell(x, j));
        model.setPictureCell(x, top, kept);
    }
}

void blockStepRight(Model& model, int first) {
    int last = first + blockColumns - 1;
    for (int y = 0; y <= lastRow; ++y) {
        uint8_t kept = model.pictureCell(last, y);
        for (int i = last - 1; i >= first; --i)
            model.setPictureCell(i + 1, y, model.pictureCell(i, y));
        model.setPictureCell(first, y, kept);
    }
}

void blockStepLeft(Model& model, int first) {
    int last = first + blockColumns - 1;
    for (int y = 0; y <= lastRow; ++y) {
        uint8_t kept = model.pictureCell(first, y);
        for (int i = first; i < last; ++i) model.setPictureCell(i, y, model.pictureCell(i + 1, y));
        model.setPictureCell(last, y, kept);
    }
}

}  // namespace

void rotatePicture(Model& model, DragDirection direction, int n) {
    int width = model.state.lastColumn + 1;
    switch (direction) {
        case DragDirection::up:
            rotateColumnsUp(model, n % rotatedRows);
            break;
        case DragDirection::down:
            rotateColumnsDown(model, n % rotatedRows);
            break;
        case DragDirection::left:
            rotateRows(model, n % width);
            break;
        case DragDirection::right:
            rotateRows(model, -(n % width));
            break;
    }
}

void rotateBlock(Model& model, DragDirection direction, int steps) {
    int first = model.cursorBlockStart();
    for (int k = 0; k < steps; ++k) {
        switch (direction) {
            case DragDirection::up:
                blockStepUp(model, first);
                break;
            case DragDirection::down:
                blockStepDown(model, first);
                break;
            case DragDirection::left:
                blockStepLeft(model, first);
                break;
            case DragDirection::right:
                blockStepRight(model, first);
                break;
        }
    }
}

}  // namespace qv
