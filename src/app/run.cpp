#include <cstdio>

#include "app/app.h"
#include "app/quit.h"
#include "platform/pc_text.h"

namespace qv {

int reportFileError(App& app, const FileError& error, bool backupFailed) {
    if (!backupFailed) {
        try {
            writeBackup(app);
        } catch (const FileError&) {
            // The report below names the first failure; that is the one the user must see.
        }
    }
    app.editor.display.close();
    std::string line = "Runtime error " + std::to_string(error.code) + " at " + error.where + ".\n";
    line = pcToUtf8(line);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    return error.code;
}

int finishQuit(App& app) {
    try {
        quitEditor(app);
        return 0;
    } catch (const FileError& error) {
        return reportFileError(app, error, true);
    }
}

int runEditor(App& app, const StartOptions& options) {
    try {
        if (!startUp(app, options)) return 1;
        while (!app.quitConfirmed) mainLoopPass(app);
    } catch (const QuitRequested&) {
        // Window closed or a signal: the same way out as a confirmed quit.
    } catch (const FileError& error) {
        return reportFileError(app, error, false);
    }
    return finishQuit(app);
}

}  // namespace qv
