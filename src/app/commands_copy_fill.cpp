#include "app/commands.h"
#include "ops/copy_place.h"
#include "ops/flood_fill.h"
#include "ops/picture_area.h"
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

// Reads one key whole; F1..F4 give logos 0..3.
int readLogoKey(Editor& editor) {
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

// Logo mode's "c" and "p": F1..F4 name the other logo.
void logoDialogue(Editor& editor, const char* prompt, CellRect (*move)(Model&, int)) {
    showMessage(editor, prompt);
    int logo = readLogoKey(editor);
    editor.takeKey();
    if (logo == noChoice) {
        clearMessageLine(editor);
        return;
    }
    move(editor.model, logo);
    showResult(editor);
}

// Logo mode's "C" and "P": F1..F4 name the other logo, then "1".."8" its block.
void blockDialogue(Editor& editor, const char* logoPrompt, const char* blockPrompt,
                   CellRect (*move)(Model&, int, int)) {
    showMessage(editor, logoPrompt);
    int logo = readLogoKey(editor);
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
    move(editor.model, logo, block);
    showResult(editor);
}

// Film mode: both cases of each key mark the frame and wait for Enter.
void armCopyShown(Editor& editor) {
    armCopy(editor.model);
    showMessage(editor, "Copy PAGE<> CR");
}

void armPlaceShown(Editor& editor) {
    armPlace(editor.model);
    showMessage(editor, "Place PAGE<> CR");
}

void drawCompletionBar(Editor& editor, int right) {
    editor.display.setColour(colours::completionBar);
    for (int k = barTop; k <= barBottom; ++k) gridLine(editor.display, barLeft, k, right, k);
}

void showCompletion(Editor& editor, int barRight) {
    redrawStrip(editor);
    redrawEditWindow(editor);
    drawCompletionBar(editor, barRight);
    clearMessageLine(editor);
}

}  // namespace

void copyPicture(App& app) {
    Editor& e = app.editor;
    if (e.model.state.filmMode)
        armCopyShown(e);
    else
        logoDialogue(e, "Copy F1..F4", mergeLogo);
}

void copyBlock(App& app) {
    Editor& e = app.editor;
    if (e.model.state.filmMode)
        armCopyShown(e);
    else
        blockDialogue(e, "Copy F1-F4< 1-8", "Copy F1-F4  1-8<", mergeLogoBlock);
}

void placePicture(App& app) {
    Editor& e = app.editor;
    if (e.model.state.filmMode)
        armPlaceShown(e);
    else
        logoDialogue(e, "Place F1..F4", placeLogo);
}

void placeBlock(App& app) {
    Editor& e = app.editor;
    if (e.model.state.filmMode)
        armPlaceShown(e);
    else
        blockDialogue(e, "Place F1-F4< 1-8", "Place F1-F4 1-8<", placeLogoBlock);
}

// Enter: the pending copy into the current frame first, then the pending place.
void completePending(App& app) {
    Editor& e = app.editor;
    if (!completePendingCopy(e.model).empty()) showCompletion(e, copyBarRight);
    if (!completePendingPlace(e.model).empty()) showCompletion(e, placeBarRight);
}

namespace {

// Each cell shows in the strip preview as it is painted, the edit window once at the end (and
// the strip's marquee again where the fill went over it).
void floodFillIn(Editor& e, const CellRect& region) {
    eraseWindowFrame(e);
    int colour = shadeColour(e.model.state.paintShade);
    CellRect painted =
        floodFill(e.model, region, [&](int x, int y) { drawStripDot(e, x, y, colour); });
    if (!e.model.keptSelection().empty()) redrawPictureCells(e, painted);
    redrawEditWindow(e);
    clearMessageLine(e);
}

}  // namespace

// "f": within the whole picture; "F" the same, or within the kept selection.
void floodFillCommand(App& app) {
    floodFillIn(app.editor, regionOf(app.model, Area::picture));
}
void floodFillInSelection(App& app) {
    floodFillIn(app.editor, upperCaseRegion(app.model, Area::picture));
}

}  // namespace qv
