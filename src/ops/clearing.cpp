/*
 * Carries out the two clearing commands: each asks first, changes the store only on a yes, and
 * then repaints the picture strip and the edit window.
 */
#include "ops/clearing.h"

#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

const char* const clearQuestion = N_("L\x94schen ?");

// Asks, and takes the main loop's key, as every dialogue does.
bool confirmed(Editor& editor) {
    bool yes = askYesNo(editor, tr(clearQuestion));
    // Done on a no as well, before the caller looks at the answer.
    editor.takeKey();
    return yes;
}

void redrawViews(Editor& editor) {
    redrawStrip(editor);
    redrawEditWindow(editor);
}

}  // namespace

void confirmFill(Editor& editor, Area area, int shade) {
    if (!confirmed(editor)) return;
    ColumnSpan span = columnsOf(editor, area);
    // Rows above firstRow keep their cells; with firstRow 1, that is row 0.
    for (int x = span.first; x <= span.last; ++x)
        for (int y = editor.state.firstRow; y <= lastRow; ++y) editor.setPictureCell(x, y, shade);
    redrawViews(editor);
}

void confirmClearStore(Editor& editor) {
    if (!confirmed(editor)) return;
    // Goes to the store directly, past the current picture, to reach all four planes.
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = editor.state.firstRow; y <= lastRow; ++y) editor.store.setCell(x, y, z, 0);
    redrawViews(editor);
}

}  // namespace qv
