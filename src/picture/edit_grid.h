#pragma once
#include <cstdint>

namespace qv {

class Editor;

// How much of the picture the edit window shows: 16 x 16 cells, 32 x 32 (a frame's height)
// or a whole film frame, 64 x 32.
enum class Zoom : uint8_t { cells16, cells32, frame };
constexpr int zoomLevels = 3;
// The next level, back to 16 x 16 after the whole frame.
Zoom nextZoom(Zoom zoom);

// An inclusive rectangle of screen pixels.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The edit window's cells on the screen at one zoom level: every drawing of a window cell,
// the cursor frame, the bed and the mouse's mapping go through it. Window cell (c, r) is a
// square of `size` pixels at a pitch of `pitch`; the gap between two cells is the bed.
struct EditGrid {
    int columns = 0, rows = 0;  // the window's size in cells
    int pitch = 0, size = 0;
    int left = 0, top = 0;  // cell (0, 0)'s top-left pixel
    // 16 x 16 only: the bed's dots at the inner grid crossings, where the cursor frame has no
    // corners.
    bool crossingDots = false;

    int gap() const { return pitch - size; }
    PixelRect cell(int c, int r) const {
        int x = left + pitch * c, y = top + pitch * r;
        return {x, y, x + size - 1, y + size - 1};
    }
    // The bed: the cells and the gaps around each.
    PixelRect bed() const {
        return {left - gap(), top - gap(), left + pitch * columns - 1, top + pitch * rows - 1};
    }
    bool contains(int c, int r) const { return c >= 0 && c < columns && r >= 0 && r < rows; }
    // The window cell under pixel (x, y), a cell owning the gap's nearer half (the pixels
    // of a one-pixel gap belong to the cell before it); beyond the window the pitch goes on.
    void cellAt(int x, int y, int& c, int& r) const;
};

const EditGrid& editGrid(Zoom zoom);
// The grid of the editor's current zoom level.
const EditGrid& editGrid(const Editor& editor);

// The window's origins at a level: multiples of 8 that keep the whole window inside the
// picture whose last column is `lastColumn`.
int lastWindowColumn(const EditGrid& grid, int lastColumn);
int lastWindowRow(const EditGrid& grid);
// The current level's and picture's.
int lastWindowColumn(const Editor& editor);
int lastWindowRow(const Editor& editor);

}  // namespace qv
