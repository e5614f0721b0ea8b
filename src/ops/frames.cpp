/*
 * Copies, clears, shifts and swaps whole film frames cell by cell inside the picture store, row 0
 * included. The store functions take frame numbers as given; the two that work on the model check
 * for the film's ends first and then move the current frame number along.
 */
#include "ops/frames.h"

#include "model/model.h"

namespace qv {
namespace {

// Four frames lie side by side in a plane: frame 6 starts at column 2 * 64 = 128 of plane 1.
int frameX(int frame) {
    return (frame % 4) * frameColumns;
}

void clearFrame(PictureStore& store, int frame) {
    for (int c = 0; c < frameColumns; ++c)
        for (int r = 0; r <= lastRow; ++r) store.setCell(frameX(frame) + c, r, frame / 4, 0);
}

}  // namespace

bool frameHoldsAnything(const PictureStore& store, int frame) {
    for (int c = 0; c < frameColumns; ++c)
        for (int r = 0; r <= lastRow; ++r)
            if (store.cell(frameX(frame) + c, r, frame / 4) != 0) return true;
    return false;
}

void copyFrame(PictureStore& store, int from, int to) {
    for (int c = 0; c < frameColumns; ++c)
        for (int r = 0; r <= lastRow; ++r)
            store.setCell(frameX(to) + c, r, to / 4, store.cell(frameX(from) + c, r, from / 4));
}

void insertFrame(PictureStore& store, int at) {
    // From the last frame down, so each frame is copied on before its own place is overwritten.
    for (int f = filmFrames - 1; f > at; --f) copyFrame(store, f - 1, f);
    clearFrame(store, at);
}

void deleteFrame(PictureStore& store, int at) {
    // Upwards here, for the same reason; the last frame then exists twice until it is cleared.
    for (int f = at; f < filmFrames - 1; ++f) copyFrame(store, f + 1, f);
    clearFrame(store, filmFrames - 1);
}

void swapFrames(PictureStore& store, int a, int b) {
    for (int c = 0; c < frameColumns; ++c)
        for (int r = 0; r <= lastRow; ++r) {
            uint8_t kept = store.cell(frameX(a) + c, r, a / 4);
            store.setCell(frameX(a) + c, r, a / 4, store.cell(frameX(b) + c, r, b / 4));
            store.setCell(frameX(b) + c, r, b / 4, kept);
        }
}

bool duplicateCurrentFrame(Model& model) {
    int frame = model.state.frame;
    if (frame == filmFrames - 1) return false;
    copyFrame(model.store, frame, frame + 1);
    model.state.frame = static_cast<int16_t>(frame + 1);
    return true;
}

bool moveCurrentFrame(Model& model, int step) {
    int frame = model.state.frame;
    int other = frame + step;
    // Refuses before anything is written, so a failed move leaves store and current frame as they
    // were.
    if (other < 0 || other >= filmFrames) return false;
    swapFrames(model.store, frame, other);
    model.state.frame = static_cast<int16_t>(other);
    return true;
}

}  // namespace qv
