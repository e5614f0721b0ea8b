/*
 * Moves cells between logos, 32-column blocks and film frames, either merging or overwriting. All
 * of it ends in moveColumns, which works on store columns and planes; its callers turn logo, block
 * and frame numbers into those. In logo mode a dialogue reads its keys, moves and repaints in one
 * go. In film mode the move is split: arming notes the frame and a pending flag in the editor
 * state, and completePendingFrames acts on them later.
 */
#include "ops/copy_place.h"

#include "picture/colours.h"
#include "picture/grid.h"
#include "picture/views.h"

namespace qv {
namespace {

constexpr int noChoice = -1;
constexpr int barTop = 54;
constexpr int barBottom = 62;
constexpr int barLeft = 250;
constexpr int copyBarRight = 280;
constexpr int placeBarRight = 288;

enum class Move { merge, place };

// The strict comparison leaves equal cells alone, and merging the same source twice changes
// nothing more: 2 over 1 gives 2, 1 over 2 stays 2.
void mergeCell(PictureStore& store, int fromX, int toX, int y, int fromZ, int toZ) {
    uint8_t shade = store.cell(fromX, y, fromZ);
    if (shade > store.cell(toX, y, toZ)) store.setCell(toX, y, toZ, shade);
}

void copyCell(PictureStore& store, int fromX, int toX, int y, int fromZ, int toZ) {
    store.setCell(toX, y, toZ, store.cell(fromX, y, fromZ));
}

// Moves `width` columns of all rows from (fromX, fromZ) to (toX, toZ).
void moveColumns(PictureStore& store, Move move, int fromX, int fromZ, int toX, int toZ,
                 int width) {
    // Cells are read and written in place with no buffer. That works because the callers pass
    // spans aligned to their own width, so source and target either coincide or do not overlap.
    for (int i = 0; i < width; ++i)
        for (int y = 0; y <= lastRow; ++y) {
            if (move == Move::merge)
                mergeCell(store, fromX + i, toX + i, y, fromZ, toZ);
            else
                copyCell(store, fromX + i, toX + i, y, fromZ, toZ);
        }
}

// Four frames of 64 columns fill a plane, so frame 6 starts at column 128 of plane 1.
int frameX(int frame) {
    return (frame % 4) * frameColumns;
}

int framePlane(int frame) {
    return frame / 4;
}

// Reads one key whole; F1..F4 give logos 0..3.
int readLogoKey(Editor& editor) {
    // An extended key comes as two reads, a marker and a scan code; a plain key has no second part
    // to read.
    if (editor.readKey() != keys::extended) return noChoice;
    uint8_t code = editor.readKey();
    if (code < scan::f1 || code > scan::f4) return noChoice;
    return code - scan::f1;
}

// Reads one key whole; "1".."8" give blocks 0..7.
int readBlockKey(Editor& editor) {
    uint8_t key = editor.readKey();
    if (key == keys::extended) {
        editor.readKey();  // its scan code, so that nothing of it reaches the main loop
        return noChoice;
    }
    if (key < '1' || key > '8') return noChoice;
    return key - '1';
}

void showResult(Editor& editor) {
    redrawStrip(editor);
    redrawEditWindow(editor);
    clearMessageLine(editor);
}

void logoDialogue(Editor& editor, const char* prompt, Move move) {
    showMessage(editor, prompt);
    int logo = readLogoKey(editor);
    // Comes before the choice is checked, so that it also happens for a refused key.
    editor.takeKey();
    if (logo == noChoice) {
        clearMessageLine(editor);
        return;
    }
    if (move == Move::merge)
        mergeLogo(editor, logo);
    else
        placeLogo(editor, logo);
    showResult(editor);
}

void blockDialogue(Editor& editor, const char* logoPrompt, const char* blockPrompt, Move move) {
    showMessage(editor, logoPrompt);
    int logo = readLogoKey(editor);
    // Stays noChoice when the logo key is refused, so one test below covers both keys.
    int block = noChoice;
    if (logo != noChoice) {
        showMessage(editor, blockPrompt);
        block = readBlockKey(editor);
    }
    editor.takeKey();
    if (block == noChoice) {
        clearMessageLine(editor);
        return;
    }
    if (move == Move::merge)
        mergeLogoBlock(editor, logo, block);
    else
        placeLogoBlock(editor, logo, block);
    showResult(editor);
}

void drawCompletionBar(Editor& editor, int right) {
    editor.display.setColour(colours::completionBar);
    for (int k = barTop; k <= barBottom; ++k) gridLine(editor.display, barLeft, k, right, k);
}

}  // namespace

// The named logo is the source and the current one the target; placing goes the other way.
void mergeLogo(Editor& editor, int sourceLogo) {
    moveColumns(editor.store, Move::merge, 0, sourceLogo, 0, editor.state.logo,
                PictureStore::columns);
}

void mergeLogoBlock(Editor& editor, int sourceLogo, int sourceBlock) {
    moveColumns(editor.store, Move::merge, sourceBlock * blockColumns, sourceLogo,
                editor.cursorBlockStart(), editor.state.logo, blockColumns);
}

void placeLogo(Editor& editor, int targetLogo) {
    moveColumns(editor.store, Move::place, 0, editor.state.logo, 0, targetLogo,
                PictureStore::columns);
}

// The block under the cursor is the source here, but the target in mergeLogoBlock.
void placeLogoBlock(Editor& editor, int targetLogo, int targetBlock) {
    moveColumns(editor.store, Move::place, editor.cursorBlockStart(), editor.state.logo,
                targetBlock * blockColumns, targetLogo, blockColumns);
}

void copyLogoDialogue(Editor& editor) {
    logoDialogue(editor, "Copy F1..F4", Move::merge);
}

void copyBlockDialogue(Editor& editor) {
    blockDialogue(editor, "Copy F1-F4< 1-8", "Copy F1-F4  1-8<", Move::merge);
}

void placeLogoDialogue(Editor& editor) {
    logoDialogue(editor, "Place F1..F4", Move::place);
}

void placeBlockDialogue(Editor& editor) {
    blockDialogue(editor, "Place F1-F4< 1-8", "Place F1-F4 1-8<", Move::place);
}

void armCopy(Editor& editor) {
    editor.state.copyPending = true;
    // Only the number is kept, not the cells, so completion moves the frame as it stands then.
    // armPlace writes the same field, so the latest arming sets the source of both pending moves.
    editor.state.markedFrame = editor.state.frame;
    showMessage(editor, "Copy PAGE<> CR");
}

void armPlace(Editor& editor) {
    editor.state.placePending = true;
    editor.state.markedFrame = editor.state.frame;
    showMessage(editor, "Place PAGE<> CR");
}

namespace {

// Moves frame `markedFrame` onto the current frame, then redraws and shows the bar.
void completeFrameMove(Editor& editor, Move move, int barRight) {
    EditorState& s = editor.state;
    int from = s.markedFrame;
    moveColumns(editor.store, move, frameX(from), framePlane(from), frameX(s.frame),
                framePlane(s.frame), frameColumns);
    redrawStrip(editor);
    redrawEditWindow(editor);
    drawCompletionBar(editor, barRight);
    clearMessageLine(editor);
}

}  // namespace

void completePendingFrames(Editor& editor) {
    EditorState& s = editor.state;
    // Frames are addressed by number alone: after a switch to logo mode `frame` is 0 there,
    // and the destination is the first 64 columns of logo 0.
    if (s.copyPending) {
        s.copyPending = false;
        completeFrameMove(editor, Move::merge, copyBarRight);
    }
    // With both pending, this overwrites what the merge just put into the frame, as both have the
    // same source.
    if (s.placePending) {
        s.placePending = false;
        completeFrameMove(editor, Move::place, placeBarRight);
    }
}

}  // namespace qv
