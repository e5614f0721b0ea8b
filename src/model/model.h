#pragma once
#include <algorithm>
#include <cstdint>

#include "model/cell_clip.h"
#include "model/cell_rect.h"
#include "model/picture_store.h"

namespace qv {

constexpr int logoLastColumn = 255;
constexpr int filmLastColumn = 63;
constexpr int lastRow = 31;
// The edit window's side in cells at its first zoom level.
constexpr int windowCells = 16;
constexpr int blockColumns = 32;
constexpr int frameColumns = 64;
constexpr int filmFrames = 16;

// Where the editor stands: the mode, the current logo or frame, the edit window's origin in
// the picture, the cursor inside the window and the pending commands.
struct EditorState {
    bool filmMode = false;
    int16_t logo = 0;
    int16_t frame = 0;
    int16_t lastColumn = logoLastColumn;
    int16_t firstRow = 1;
    int16_t windowColumn = 0;
    int16_t windowRow = 0;
    int16_t cursorColumn = 0;
    int16_t cursorRow = 1;
    int16_t paintShade = 1;
    bool drawMode = false;
    bool copyPending = false;
    bool placePending = false;
    int16_t markedFrame = 0;
    // The kept selection, in the current picture's cells; empty when there is none.
    CellRect selection;

    // The one way to change the mode: the picture's last column goes with it.
    void setFilmMode(bool film) {
        filmMode = film;
        lastColumn = static_cast<int16_t>(film ? filmLastColumn : logoLastColumn);
    }
};

// The picture store and the editor state: all a command changes, free of any screen; and
// the cells copied last, which outlive a change of logo, frame or mode.
struct Model {
    PictureStore store;
    EditorState state;
    CellClip clip;

    // The current picture: logo `logo` in logo mode, frame `frame` in film mode.
    int pictureX(int c) const { return (state.frame % 4) * frameColumns + c; }
    int picturePlane() const { return state.frame / 4 + state.logo; }
    uint8_t pictureCell(int c, int r) const { return store.cell(pictureX(c), r, picturePlane()); }
    void setPictureCell(int c, int r, int shade) {
        store.setCell(pictureX(c), r, picturePlane(), static_cast<uint8_t>(shade));
    }
    int cursorPictureColumn() const { return state.windowColumn + state.cursorColumn; }
    int cursorPictureRow() const { return state.windowRow + state.cursorRow; }
    // The kept selection as far as it lies in the current picture's rows firstRow..31 (a mode
    // switch or "/0" may leave part of it outside); empty when none is kept.
    CellRect keptSelection() const {
        const CellRect& s = state.selection;
        if (s.empty()) return {};
        CellRect kept{std::max(s.left, 0), std::max<int>(s.top, state.firstRow),
                      std::min<int>(s.right, state.lastColumn), std::min(s.bottom, lastRow)};
        return kept.empty() ? CellRect{} : kept;
    }
    // First column of the 32-column block that holds the cursor.
    int cursorBlockStart() const { return blockColumns * (cursorPictureColumn() / blockColumns); }
};

}  // namespace qv
