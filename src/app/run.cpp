#include <cstdio>

#include "app/app.h"
#include "app/quit.h"
#include "platform/pc_text.h"
#include "platform/printable.h"

namespace qv {

namespace {

// A backup over an existing one only when there is something new to keep.
bool backupWanted(App& app) {
    return app.sessionHistory.changedSinceStart() || !app.editor.files.exists(backupFileName);
}

void writeLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

// The report, after the history file's path when the picture is only there.
void writeReport(const FileError& error, const std::string& kept) {
    if (!kept.empty()) writeLine(printable(kept) + "\n");
    writeLine(
        pcToUtf8("Runtime error " + std::to_string(error.code) + " at " + error.where + ".\n"));
}

}  // namespace

int reportFileError(App& app, const FileError& error, bool backupFailed) {
    if (!backupFailed && backupWanted(app)) {
        try {
            writeBackup(app);
        } catch (const FileError&) {
            // The report below names the first failure; that is the one the user must see.
            backupFailed = true;
        }
    }
    std::string kept = app.sessionHistory.end("error " + std::to_string(error.code), backupFailed);
    app.editor.display.close();
    writeReport(error, backupFailed ? kept : "");
    return error.code;
}

void saveWithoutDisplay(App& app) {
    app.sessionHistory.end(sessionEnds::displayLost, false);
    try {
        writeBackup(app);
    } catch (const FileError& error) {
        writeReport(error, app.sessionHistory.end(sessionEnds::displayLost, true));
    }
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
