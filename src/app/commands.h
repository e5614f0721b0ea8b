#pragma once
#include "app/app.h"

namespace qv {

// The commands of the command table: short functions over the editor's state.

// Navigation and playback
void selectLogo1(App& app);
void selectLogo2(App& app);
void selectLogo3(App& app);
void selectLogo4(App& app);
void windowHome(App& app);
void windowEnd(App& app);
void playForwards(App& app);
void playBackwards(App& app);
void nextFrame(App& app);
void previousFrame(App& app);
void scrollRight(App& app);
void scrollLeft(App& app);
// The edit window's next zoom level (16 x 16, 32 x 32, the whole frame).
void zoomCommand(App& app);
void cursorRight(App& app);
void cursorLeft(App& app);
void cursorDown(App& app);
void cursorUp(App& app);
void switchMode(App& app);

// Painting and the picture operations
void insertCell(App& app);
void deleteCell(App& app);
void paintShade0(App& app);
void paintShade1(App& app);
void paintShade2(App& app);
void paintShade3(App& app);
void toggleDrawMode(App& app);
void mirrorLeftRight(App& app);
void mirrorBlockLeftRight(App& app);
void mirrorTopBottom(App& app);
void mirrorBlockTopBottom(App& app);
void dragPicture(App& app);
void dragBlock(App& app);
void copyPicture(App& app);
void copyBlock(App& app);
void placePicture(App& app);
void placeBlock(App& app);
void invertPicture(App& app);
void invertBlock(App& app);
void swapShades(App& app);
void swapShadesInSelection(App& app);
void fillPicture(App& app);
void fillBlock(App& app);
void clearStore(App& app);
void clearBlock(App& app);
void floodFillCommand(App& app);
void floodFillInSelection(App& app);
void completePending(App& app);

// Files
void saveFile(App& app);
void exportBmpCommand(App& app);
void loadFile(App& app);
void importBmpCommand(App& app);
void buildEpromCommand(App& app);

// Lettering
void chooseFontCommand(App& app);
void nextLetteringSize(App& app);
void letterCallSign(App& app);

// Quitting
void escapeCommand(App& app);

// Undo and redo of the steps that changed the store; the help screen
void cycleOnionSkinCommand(App& app);
void insertFrameCommand(App& app);
void deleteFrameCommand(App& app);
void duplicateFrameCommand(App& app);
void moveFrameEarlier(App& app);
void moveFrameLater(App& app);
void undoCommand(App& app);
void redoCommand(App& app);
void helpCommand(App& app);

// Shapes in the paint shade, drawn after a preview that follows the cursor
void lineCommand(App& app);
void rectangleCommand(App& app);
void filledRectangleCommand(App& app);
void ellipseCommand(App& app);
void filledEllipseCommand(App& app);

// The selection, and copying, cutting and pasting its cells
void selectCommand(App& app);
void copySelection(App& app);
void cutSelection(App& app);
void pasteCommand(App& app);

}  // namespace qv
