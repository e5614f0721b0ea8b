#pragma once
#include "model/model.h"

namespace qv {

// Whole frames of a film: frame f is columns 64 (f mod 4) .. + 63 of plane f div 4.
bool frameHoldsAnything(const PictureStore& store, int frame);
void copyFrame(PictureStore& store, int from, int to);
// Frame `at` becomes empty; the frames from it on move one on, and frame 15 is dropped.
void insertFrame(PictureStore& store, int at);
// The frames after `at` move one back; frame 15 becomes empty.
void deleteFrame(PictureStore& store, int at);
void swapFrames(PictureStore& store, int a, int b);

// The current frame copied into the next, which becomes current; false for the last frame,
// which has none.
bool duplicateCurrentFrame(Model& model);
// The current frame changes places with the one `step` away, and stays current; false when
// there is no frame there.
bool moveCurrentFrame(Model& model, int step);

}  // namespace qv
