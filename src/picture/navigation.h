#pragma once
#include <functional>

#include "picture/editor.h"

namespace qv {

// Moving about the store: none of these changes a cell, except the row-0 clearing of every
// strip redraw.

// Logo mode: makes logo 0..3 current; window and cursor keep their places.
void selectLogo(Editor& editor, int logo);
// Window to the top-left corner, cursor to window column 0 on the first working row.
void moveWindowHome(Editor& editor);
// Window to the bottom-right corner, cursor on its bottom-right cell.
void moveWindowEnd(Editor& editor);

// Film mode: the next (+1) or previous (-1) frame, wrapping between 15 and 0.
void stepFrame(Editor& editor, int step);
// Film mode: shows frame after frame in the strip preview, 200 ms each, until a key is
// pressed; the key is read whole and does nothing else.
void playFilm(Editor& editor, int step);

// Logo mode: the window by page to the next multiple of 16 to the right, or left.
void scrollPageRight(Editor& editor);
void scrollPageLeft(Editor& editor);

// Logo mode: the window by `columns` (a multiple of 8), as far as the picture allows; the
// cursor keeps its place in the window.
void scrollWindowColumns(Editor& editor, int columns);
// The window moved so that picture cell (c, r) lies inside it, near its middle where the
// picture's edges allow, and the cursor on that cell (on `firstRow` for a row above it).
void centreWindowOn(Editor& editor, int c, int r);

// The window kept where it stands as far as the zoom level allows (its origin clamped to the
// level's), or moved as centreWindowOn moves it where picture cell (c, r) would lie outside;
// the cursor on the cell. Call eraseWindowFrame first; the window is not redrawn.
void fitWindowOn(Editor& editor, int c, int r);
// The next zoom level: the window fitted around the cursor's cell and drawn anew.
void stepZoom(Editor& editor);

enum class CursorStep { right, left, down, up };
// One cell in the picture, scrolling the window by 8 at its edge; `leaving` runs on the cell
// the cursor leaves, just before it moves (draw mode's paint step), and not when it stays.
void stepCursor(Editor& editor, CursorStep step, const std::function<void()>& leaving);

// Tab: logo mode <-> film mode, window and cursor to the top-left, first logo or frame.
void switchViewMode(Editor& editor);

// Window to the picture's origin, cursor to (0, firstRow), frame 0; then the label and both
// views drawn anew. Loading a file ends this way.
void resetView(Editor& editor);
// Blanks the strip's columns 64..255, which hold no frame in film mode.
void blankStripBeyondFrame(Editor& editor);

}  // namespace qv
