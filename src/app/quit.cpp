/*
 * Handles Esc and the way out of the editor. Esc first drops a pending copy or placement, then a
 * kept selection, and only with neither asks whether to quit; a yes just sets a flag on the app.
 * Quitting itself ends the session history, writes the store to the backup file, fades the screen,
 * closes the display and prints the farewell text, in that order.
 */
#include "app/quit.h"

#include <cstdio>

#include "app/commands.h"
#include "app/palette.h"
#include "files/store_file.h"
#include "picture/colours.h"
#include "picture/views.h"
#include "platform/pc_text.h"
#include "platform/translation.h"

namespace qv {
namespace {

constexpr int fadeOutStepMs = 10;

// Runs from 20 down to 0 with both ends included: 21 steps of 10 ms, about 210 ms. The last step
// leaves the faded registers at zero.
void fadeOut(Display& d, Clock& clock) {
    for (int t = fadeSteps; t >= 0; --t) {
        setFadeStep(d, t);
        clock.waitMs(fadeOutStepMs);
    }
}

}  // namespace

const char* const backupFileName = "BACKUP.LGO";

// What the backup is about to replace goes to the history first. If that fails, the error is
// thrown before the names change or the file is touched. On success the backup becomes the current
// file and the store's file.
void writeBackup(App& app) {
    Editor& e = app.editor;
    // Bytes the history cannot hold stay where they are; the store goes to the history alone.
    if (!app.sessionHistory.keepBeforeReplacing(e.files.replacedBy(backupFileName)))
        throw FileError{fileErrors::accessDenied, std::string("create ") + backupFileName};
    app.fileNames.current = backupFileName;
    app.fileNames.store = backupFileName;
    saveStoreFile(e.model.store, e.files, app.fileNames.store);
}

std::string exitText() {
    std::string text;
    const char* lines[] = {
        "",
        "                       Q U E N V A R D    V" QUENVARD_VERSION "     [29.12.95]",
        "                       -----------------------",
        "",
        "",
        "",
        NL_(" Quenvard dient zum Erstellen und Editieren von Logos und Filmen"),
        NL_(" Eine genaue Beschreibung der Befehle steht in QUENVARD.TXT"),
        "",
        NL_(" Gebrannt werden die Eproms foldenderma\xE1"
            "en:"),
        "",
        NL_(" Eprom-Adresse $0000-$1FFF ... ERSTEN_VIER_LOGOS.LGO"),
        NL_(" Eprom-Adresse $2000-$3FFF ......... ERSTER_FILM.FLM"),
        NL_(" Eprom-Adresse $4000-$5FFF .. ZWEITEN_VIER_LOGOS.LGO"),
        NL_(" Eprom-Adresse $6000-$7FFF ........ ZWEITER_FILM.FLM"),
        NL_("    ..... usw"),
        "",
        NL_(" ... oder mit Hilfe der E-Funtion in Quenvard selbst."),
        "",
    };
    // The lines are only marked for translation in the table; the lookup happens here, when the
    // text is built.
    for (const char* line : lines) text += tr(line) + "\n";
    return text;
}

void quitEditor(App& app) {
    Editor& e = app.editor;
    app.sessionHistory.end(sessionEnds::quit, false);
    // A failed backup throws from here, before the fade, so the display is still open at that
    // point.
    writeBackup(app);
    try {
        // The waits in the fade can raise another quit request; it is swallowed so that the
        // display is still closed and the text printed.
        fadeOut(e.display, e.clock);
    } catch (const QuitRequested&) {
        // Already on the way out.
    }
    e.display.close();
    // The text is held in the PC character set and converted for the terminal; it is written after
    // the display is closed.
    std::string text = pcToUtf8(exitText());
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void escapeCommand(App& app) {
    Editor& e = app.editor;
    EditorState& s = e.model.state;
    if (s.copyPending || s.placePending) {
        e.display.setColour(colours::background);
        e.display.bar(500, 148, 561, 165);
        s.copyPending = false;
        s.placePending = false;
        e.takeKey();
        return;
    }
    // A kept selection goes first, as a pending copy does: the question comes with the next Esc.
    if (!s.selection.empty()) {
        // The rectangle has to be fetched before the selection is emptied, as it tells which cells
        // to redraw without the marking.
        CellRect kept = e.model.keptSelection();
        s.selection = {};
        redrawPictureCells(e, kept);
        e.takeKey();
        return;
    }
    // Nothing is closed or saved here; any other answer leaves the editor as it was.
    if (askYesNo(e, tr("Beenden ?"))) app.quitConfirmed = true;
}

}  // namespace qv
