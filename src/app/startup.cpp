#include <cstdio>
#include <new>

#include "app/app.h"
#include "app/cursor_paint.h"
#include "app/emblem.h"
#include "app/palette.h"
#include "app/start_hint.h"
#include "app/startup_hooks.h"
#include "picture/colours.h"
#include "picture/grid.h"
#include "picture/navigation.h"
#include "picture/views.h"
#include "platform/history_place.h"
#include "platform/pc_text.h"
#include "platform/state_files.h"
#include "platform/translation.h"

namespace qv {
namespace {

constexpr int fadeInStepMs = 50;
constexpr int tileLeft = 0, tileTop = 360, tileRight = 127, tileBottom = 439;
constexpr int tileWidth = 128, tileHeight = 80;
constexpr int cellTileSize = 14;

void fatalStartUpError(const std::string& message, const std::string& description) {
    std::string line = pcToUtf8(message + ": " + description) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void giveStateFirstValues(App& app) {
    EditorState& s = app.model.state;
    s = EditorState{};
    s.cursorColumn = 0;
    s.cursorRow = 0;
    s.paintShade = 1;  // so that the final paint draws the swatch
    app.lettering = Lettering{};
}

void buildBackground(Editor& e) {
    Display& d = e.display;
    for (int y = tileTop; y <= tileBottom; ++y)
        for (int x = tileLeft; x <= tileRight; ++x)
            d.putPixel(x, y, e.random.coin() ? colours::background : colours::texture1);
    try {
        d.capture(tileLeft, tileTop, tileRight, tileBottom, e.textureTile);
        d.capture(tileLeft, tileTop, tileLeft + cellTileSize - 1, tileTop + cellTileSize - 1,
                  e.cellTile);
    } catch (const std::bad_alloc&) {
        throw FileError{fileErrors::otherFailure, "background bitmaps"};
    }
    for (int j = 4; j >= 0; --j)
        for (int i = 0; i <= 4; ++i) d.putBitmap(tileWidth * i, 40 + tileHeight * j, e.textureTile);
}

void drawPanels(Display& d) {
    drawPanel(d, 155, 10, 300, 40);    // title
    drawPanel(d, 155, 50, 300, 90);    // status
    drawPanel(d, 155, 100, 300, 140);  // font
    drawPanel(d, 10, 10, 145, 145);    // edit window
    drawPanel(d, 10, 150, 300, 190);   // strip preview
}

void beginSession(App& app, const StartOptions& options) {
    if (app.awaitFiles) app.awaitFiles();
    std::string historyFolder;
    if (app.keepHistory) {
        HistoryPlace place = openHistoryPlace(options.statePlaces);
        for (const std::string& note : place.notes)
            std::fprintf(stderr, "quenvard: %s\n", note.c_str());
        historyFolder = place.folder;
    }
    app.sessionHistory.begin(historyFolder, currentFolderPath());
}

// A session brought back from the history, taken in as a load would, once the start-up's own
// painting is done.
void takeInSession(Editor& e) {
    if (e.model.state.filmMode) blankStripBeyondFrame(e);
    resetView(e);
}

}  // namespace

bool startUp(App& app, const StartOptions& options) {
    Editor& e = app.editor;
    giveStateFirstValues(app);
    fillStartSections(app);
    if (options.row0) e.model.state.firstRow = 0;
    e.model.state.setFilmMode(false);
    e.random.seed(options.seed);
    app.lettering.programFolder = options.programFolder;
    e.model.store.clearAll();

    Display& d = e.display;
    std::string error;
    if (!d.open(error)) {
        fatalStartUpError(tr(".. keine VGA-Grafik !"), error);
        return false;
    }
    for (int n = 0; n < fadedColours; ++n) d.setPalette(n, {});
    d.setPalette(colours::startEmblem, startEmblemColour);
    for (int n = 0; n < Display::colours; ++n) d.mapColour(n, n);

    auto emblem = parseEmblem(emblemLines);
    drawEmblem(d, emblem, 0, 50, colours::startEmblem);
    buildBackground(e);
    drawPanels(d);
    drawEditWindowBed(e);

    redrawStrip(e);
    redrawEditWindow(e);
    setCursor(e, 0, e.model.state.firstRow);
    d.setColour(colours::text);
    d.text(350, 80, "Quenvard V" QUENVARD_VERSION);
    drawEmblem(d, emblem, 520, 63, colours::emblem);
    drawLabel(e);
    drawStartFont(app);

    // The first step shows the screen; the session begins behind it.
    for (int t = 0; t <= fadeSteps; ++t) {
        setFadeStep(d, t);
        e.clock.waitMs(fadeInStepMs);
        if (t == 0) beginSession(app, options);
    }
    paintAtCursor(e, 0);
    bool recovered = options.recover && app.sessionHistory.recover();
    if (recovered) takeInSession(e);
    // The start file's folder is where the session works; a file that cannot be opened says
    // so on the message line, over the session's own messages.
    bool opened = true, startMessage = false;
    if (!options.file.empty()) {
        StartFileOpen open = openStartFile(app, options.file);
        opened = open != StartFileOpen::failed;
        // "Abschnitt 2/2" stays: the start hint goes only to the title then.
        startMessage = open == StartFileOpen::openedWithMessage;
        app.sessionHistory.workIn(currentFolderPath());
    }
    bool messageLineFree = false;
    if (opened && options.recover) {
        showMessage(e, recovered ? tr("Sitzung wiederhergestellt") : tr("Keine Sitzung hier"));
    } else if (opened && app.sessionHistory.lastSessionHereBroke()) {
        // With a start file its picture stays; the message says how to get the session back.
        if (!options.file.empty()) {
            showMessage(e, tr("Sitzung abgebrochen: --recover"));
        } else if (askYesNo(e, tr("Abgebrochen: zur\x81"
                                  "ckholen ? (j/n)"))) {
            recovered = app.sessionHistory.recoverBroken();
            if (recovered) takeInSession(e);
            showMessage(e, recovered ? tr("Sitzung wiederhergestellt") : tr("Keine Sitzung hier"));
        } else {
            // Left in the history, to be asked for again or restored later.
            messageLineFree = true;
        }
    } else {
        messageLineFree = opened && !startMessage;
    }
    showStartHint(app, messageLineFree);
    e.keyboard.setIdleWork(&app.sessionHistory);
    return true;
}

}  // namespace qv
