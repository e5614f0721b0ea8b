#include "app/app.h"
#include "app/command_table.h"
#include "picture/views.h"

namespace qv {

void mainLoopPass(App& app) {
    Editor& e = app.editor;
    while (!e.keyWaiting()) blinkCursor(e);
    // The blink may have left the cursor's strip dot in a blink colour.
    restoreStripDot(e, e.cursorPictureColumn(), e.cursorPictureRow());

    e.key = e.readKey();
    if (e.key == keys::extended) {
        app.lastScanCode = e.readKey();
        for (const Command& command : commandTable()) {
            if (!command.extended || command.code != app.lastScanCode) continue;
            if (!actsInMode(command, e.state.filmMode)) continue;
            command.run(app);
            break;
        }
    }
    if (e.cursorPictureRow() < e.state.firstRow)
        setCursor(e, e.state.cursorColumn, e.state.firstRow);
    // Entries are tested in order against the current key; a command that read further keys
    // leaves a blank there, so that no later entry runs.
    for (const Command& command : commandTable()) {
        if (command.extended || command.code != e.key) continue;
        if (actsInMode(command, e.state.filmMode)) command.run(app);
    }
}

}  // namespace qv
