/*
 * Rotates the current picture, or the 32-column block that holds the cursor. The picture turns by
 * the whole distance at once: each line is copied to lineBuffer and written back shifted. The
 * block turns by one cell a step, in place, with a single cell kept aside for each line. Vertical
 * moves start at firstRow, while horizontal ones take in row 0 too.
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

void rotateColumnsUp(Editor& editor, int d) {
    auto& buffer = lineBuffer;
    int top = editor.state.firstRow;
    for (int x = 0; x <= editor.state.lastColumn; ++x) {
        for (int j = top; j <= lastRow; ++j) buffer[j] = editor.pictureCell(x, j);
        for (int j = top; j <= lastRow - d; ++j) editor.setPictureCell(x, j, buffer[j + d]);
        for (int j = lastRow + 1 - d; j <= lastRow; ++j)
            editor.setPictureCell(x, j, buffer[j + d - rotatedRows]);
    }
}

// With d = 3, rows 1..3 take old rows 29..31 and rows 4..31 take old rows 1..28.
void rotateColumnsDown(Editor& editor, int d) {
    auto& buffer = lineBuffer;
    int top = editor.state.firstRow;
    for (int x = 0; x <= editor.state.lastColumn; ++x) {
        for (int j = top; j <= lastRow; ++j) buffer[j] = editor.pictureCell(x, j);
        for (int j = top; j <= d; ++j) editor.setPictureCell(x, j, buffer[rotatedRows - d + j]);
        for (int j = d + 1; j <= lastRow; ++j) editor.setPictureCell(x, j, buffer[j - d]);
    }
}

// Cell i of each row takes the old cell i + shift, modulo the width.
void rotateRows(Editor& editor, int shift) {
    auto& buffer = lineBuffer;
    int width = editor.state.lastColumn + 1;
    for (int y = 0; y <= lastRow; ++y) {
        for (int i = 0; i < width; ++i) buffer[i] = editor.pictureCell(i, y);
        // A negative shift leaves a negative remainder in C++, so the width is added: at width 64
        // and shift -3, cell 0 takes old cell 61.
        for (int i = 0; i < width; ++i)
            editor.setPictureCell(i, y, buffer[((i + shift) % width + width) % width]);
    }
}

void blockStepUp(Editor& editor, int first) {
    int top = editor.state.firstRow;
    for (int x = first; x < first + blockColumns; ++x) {
        uint8_t kept = editor.pictureCell(x, top);
        // Going from top to bottom, each cell is read before it is overwritten; the reverse order
        // would smear the last row over the column.
        for (int j = top; j < lastRow; ++j)
            editor.setPictureCell(x, j, editor.pictureCell(x, j + 1));
        editor.setPictureCell(x, lastRow, kept);
    }
}

void blockStepDown(Editor& editor, int first) {
    int top = editor.state.firstRow;
    for (int x = first; x < first + blockColumns; ++x) {
        uint8_t kept = editor.pictureCell(x, lastRow);
        // From the bottom up for the same reason: the other order would spread the top row
        // downwards.
        for (int j = lastRow - 1; j >= top; --j)
            editor.setPictureCell(x, j + 1, editor.pictureCell(x, j));
        editor.setPictureCell(x, top, kept);
    }
}

void blockStepRight(Editor& editor, int first) {
    int last = first + blockColumns - 1;
    for (int y = 0; y <= lastRow; ++y) {
        uint8_t kept = editor.pictureCell(last, y);
        for (int i = last - 1; i >= first; --i)
            editor.setPictureCell(i + 1, y, editor.pictureCell(i, y));
        editor.setPictureCell(first, y, kept);
    }
}

void blockStepLeft(Editor& editor, int first) {
    int last = first + blockColumns - 1;
    for (int y = 0; y <= lastRow; ++y) {
        uint8_t kept = editor.pictureCell(first, y);
        for (int i = first; i < last; ++i)
            editor.setPictureCell(i, y, editor.pictureCell(i + 1, y));
        editor.setPictureCell(last, y, kept);
    }
}

}  // namespace

// Whole turns drop out: 31 up is 0, 34 up is 3, and 70 to the left in a 64-column frame is 6.
void rotatePicture(Editor& editor, DragDirection direction, int n) {
    int width = editor.state.lastColumn + 1;
    switch (direction) {
        case DragDirection::up:
            rotateColumnsUp(editor, n % rotatedRows);
            break;
        case DragDirection::down:
            rotateColumnsDown(editor, n % rotatedRows);
            break;
        case DragDirection::left:
            rotateRows(editor, n % width);
            break;
        case DragDirection::right:
            // rotateRows turns left for a positive shift, so right is the negative one.
            rotateRows(editor, -(n % width));
            break;
    }
}

void rotateBlock(Editor& editor, DragDirection direction, int steps) {
    int first = editor.cursorBlockStart();
    // The count is not reduced here: over 31 rows, 34 steps up are 34 passes with the same result
    // as 3.
    for (int k = 0; k < steps; ++k) {
        switch (direction) {
            case DragDirection::up:
                blockStepUp(editor, first);
                break;
            case DragDirection::down:
                blockStepDown(editor, first);
                break;
            case DragDirection::left:
                blockStepLeft(editor, first);
                break;
            case DragDirection::right:
                blockStepRight(editor, first);
                break;
        }
    }
}

}  // namespace qv
