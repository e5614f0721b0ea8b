/*
 * Goes through the picture store and then the editor's state, and returns at the first broken
 * rule, so one message may hide others.
 */
#include "support/invariants.h"

namespace qv::test {

std::string brokenInvariant(const Editor& editor) {
    const EditorState& s = editor.model.state;
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 0; y < PictureStore::rows; ++y)
                if (editor.model.store.cell(x, y, z) > 3) return "cell out of range";
    // Compares two truths, so it catches film mode with another width as well as the film width
    // outside film mode.
    if (s.filmMode != (s.lastColumn == filmLastColumn)) return "lastColumn does not match mode";
    if (!s.filmMode && s.lastColumn != logoLastColumn) return "lastColumn not 255 in logo mode";
    if (!s.filmMode && s.frame != 0) return "frame not 0 in logo mode";
    if (s.filmMode && s.logo != 0) return "logo not 0 in film mode";
    if (s.logo < 0 || s.logo > 3) return "logo out of range";
    if (s.frame < 0 || s.frame > 15) return "frame out of range";
    // The window lies wholly inside the picture at every zoom level.
    const EditGrid& grid = editGrid(editor);
    // The last column shown is windowColumn + columns - 1. With 32 columns and a lastColumn of
    // 255, 224 is the furthest start: 224 + 31 = 255.
    if (s.windowColumn % 8 != 0 || s.windowColumn < 0 ||
        s.windowColumn + grid.columns - 1 > s.lastColumn)
        return "windowColumn " + std::to_string(s.windowColumn);
    if (s.windowRow % 8 != 0 || s.windowRow < 0 || s.windowRow + grid.rows - 1 > lastRow)
        return "windowRow " + std::to_string(s.windowRow);
    if (s.cursorColumn < 0 || s.cursorColumn >= grid.columns)
        return "cursorColumn out of the window";
    if (s.cursorRow < 0 || s.cursorRow >= grid.rows) return "cursorRow out of the window";
    // cursorRow counts from the top of the window, so the picture row is the sum of both.
    if (s.windowRow + s.cursorRow < s.firstRow) return "cursor above firstRow";
    if (s.paintShade < 0 || s.paintShade > 3) return "paintShade out of range";
    if (s.markedFrame < 0 || s.markedFrame > 15) return "markedFrame out of range";
    return "";
}

}  // namespace qv::test
