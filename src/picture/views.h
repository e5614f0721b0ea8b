#pragma once
#include <string>
#include <string_view>

#include "picture/editor.h"

namespace qv {

// Edit window: the cells of the zoom level's grid (picture/edit_grid.h); 16 x 16 cells of
// 14 x 14 pixels at a pitch of 16 at the first level.
void drawEditCell(Editor& editor, int c, int r, int shade);
// Window cell (c, r) as the current picture holds it (or the overlay shows it), with the
// onion skin's mark when shown and the selection's marquee where it runs.
void drawWindowCell(Editor& editor, int c, int r);
void redrawEditWindow(Editor& editor);
// The edit panel's interior, with the bed of the zoom level's grid; no cell drawn.
void drawEditWindowBed(Editor& editor);
// Moves the edit window's cursor frame to window cell (c, r).
void setCursor(Editor& editor, int c, int r);
// The cursor cell after ops' paintCursorCell, and the swatch when the paint shade changed.
void drawPaintedCursorCell(Editor& editor, bool shadeChanged);
// The paint-shade swatch, drawn whatever it showed before.
void drawSwatch(Editor& editor);
// Makes the shade the paint shade without painting; the swatch shows it.
void choosePaintShade(Editor& editor, int shade);

// Strip preview: the whole current picture at 2 x 2 pixels a cell.
void drawStripDot(Editor& editor, int c, int r, int colour);
// Draws the strip dot of the current picture's cell (c, r) in its shade colour.
void restoreStripDot(Editor& editor, int c, int r);
// Also sets row 0 of the current picture to shade 0.
void redrawStrip(Editor& editor);
void redrawCursorRow(Editor& editor);
// One tick of the idle blink of the window outline and the cursor's strip dot.
void blinkCursor(Editor& editor);
// Removes the blink outline; call before the window origin or the mode changes.
void eraseWindowFrame(Editor& editor);

// The current picture's cells of `area` drawn anew, in the edit window where it shows them
// and in the strip preview: after the overlay or the selection changed there.
void redrawPictureCells(Editor& editor, CellRect area);

// The label; draw mode's mark with it while draw mode is on.
void drawLabel(Editor& editor);
// The cursor's column and row in the current picture, in the status panel.
void drawCursorPosition(Editor& editor);
// Characters that fit on the message line; showMessage cuts longer texts there.
constexpr size_t messageCharacters = 32;
void showMessage(Editor& editor, std::string_view text);
void clearMessageLine(Editor& editor);
// Waits for "j" (true) or "n" (false); every other key is ignored.
bool askYesNo(Editor& editor, const std::string& question);

}  // namespace qv
