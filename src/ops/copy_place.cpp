/*
 * Copies whole logos, 32-column blocks and film frames inside the picture store, either merging
 * shades or replacing them. Logo commands run at once, while a frame move takes two steps: arming
 * marks the current frame as the source, and completing writes it onto whichever frame is current
 * by then. All of them end in one column loop that works on store coordinates.
 */
#include "ops/copy_place.h"

namespace qv {
namespace {

enum class Move { merge, place };

// The higher shade wins: 2 over 1 gives 2, 1 over 3 leaves 3, and an empty source cell changes
// nothing.
void mergeCell(PictureStore& store, int fromX, int toX, int y, int fromZ, int toZ) {
    uint8_t shade = store.cell(fromX, y, fromZ);
    if (shade > store.cell(toX, y, toZ)) store.setCell(toX, y, toZ, shade);
}

void copyCell(PictureStore& store, int fromX, int toX, int y, int fromZ, int toZ) {
    store.setCell(toX, y, toZ, store.cell(fromX, y, fromZ));
}

// Moves `width` columns of all rows from (fromX, fromZ) to (toX, toZ); returns the columns
// written.
CellRect moveColumns(PictureStore& store, Move move, int fromX, int fromZ, int toX, int toZ,
                     int width) {
    // Rows start at 0 whatever firstRow says, so the top row moves along with the rest.
    for (int i = 0; i < width; ++i)
        for (int y = 0; y <= lastRow; ++y) {
            if (move == Move::merge)
                mergeCell(store, fromX + i, toX + i, y, fromZ, toZ);
            else
                copyCell(store, fromX + i, toX + i, y, fromZ, toZ);
        }
    return {toX, 0, toX + width - 1, lastRow};
}

// Four frames lie side by side in a plane: frame 6 starts at column 128 of plane 1.
int frameX(int frame) {
    return (frame % 4) * frameColumns;
}

int framePlane(int frame) {
    return frame / 4;
}

// Moves frame `markedFrame` onto the current frame. Frames are addressed by number alone:
// after a switch to logo mode `frame` is 0 there, and the destination is the first 64
// columns of logo 0.
CellRect completeFrameMove(Model& model, Move move) {
    const EditorState& s = model.state;
    int from = s.markedFrame;
    moveColumns(model.store, move, frameX(from), framePlane(from), frameX(s.frame),
                framePlane(s.frame), frameColumns);
    // Columns here count from the frame's own left edge, as pictureCell does, so the store columns
    // returned by moveColumns are not passed on.
    return {0, 0, frameColumns - 1, lastRow};
}

}  // namespace

CellRect mergeLogo(Model& model, int sourceLogo) {
    return moveColumns(model.store, Move::merge, 0, sourceLogo, 0, model.state.logo,
                       PictureStore::columns);
}

// The destination is the block under the cursor: a cursor in picture column 70 gives columns 64 to
// 95.
CellRect mergeLogoBlock(Model& model, int sourceLogo, int sourceBlock) {
    return moveColumns(model.store, Move::merge, sourceBlock * blockColumns, sourceLogo,
                       model.cursorBlockStart(), model.state.logo, blockColumns);
}

// Runs the other way from mergeLogo: the current logo is the source, and the returned columns lie
// in the target logo.
CellRect placeLogo(Model& model, int targetLogo) {
    return moveColumns(model.store, Move::place, 0, model.state.logo, 0, targetLogo,
                       PictureStore::columns);
}

CellRect placeLogoBlock(Model& model, int targetLogo, int targetBlock) {
    return moveColumns(model.store, Move::place, model.cursorBlockStart(), model.state.logo,
                       targetBlock * blockColumns, targetLogo, blockColumns);
}

// The copy and place flags share markedFrame, so whichever is armed last sets the source for both.
void armCopy(Model& model) {
    model.state.copyPending = true;
    model.state.markedFrame = model.state.frame;
}

void armPlace(Model& model) {
    model.state.placePending = true;
    model.state.markedFrame = model.state.frame;
}

CellRect completePendingCopy(Model& model) {
    if (!model.state.copyPending) return {};
    // The flag is cleared before the move, so one arming gives one copy and a further call returns
    // an empty rectangle.
    model.state.copyPending = false;
    return completeFrameMove(model, Move::merge);
}

CellRect completePendingPlace(Model& model) {
    if (!model.state.placePending) return {};
    model.state.placePending = false;
    return completeFrameMove(model, Move::place);
}

}  // namespace qv
