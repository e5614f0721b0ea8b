#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/file_names.h"
#include "app/picture_files.h"
#include "app/start_options.h"
#include "app/system_clipboard.h"
#include "eprom/section_files.h"
#include "files/session_history.h"
#include "lettering/lettering_state.h"
#include "model/undo_history.h"
#include "picture/editor.h"

namespace qv {

// Everything a run of the editor holds: the model, the editor that shows it, the lettering
// state and the EPROM builder's files for each section.
struct App {
    explicit App(Platform& platform)
        : editor(model, platform),
          mouse(platform.mouse),
          sessionHistory(model, platform.keyboard, platform.clock) {
        savedScreen.pixels.reserve(static_cast<size_t>(Display::width) * Display::height);
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Model model;
    Editor editor;
    FileNames fileNames;
    Lettering lettering;
    SectionFiles sectionFiles;
    uint8_t lastScanCode = 0;
    bool quitConfirmed = false;

    UndoHistory history;
    Mouse& mouse;
    // A left press in the edit window: a click until the pointer leaves its cell, then a
    // drag that paints; `column`, `row` is the window cell last under the pointer.
    struct MouseGesture {
        enum class Kind { none, pressed, painting } kind = Kind::none;
        int column = 0, row = 0;
    } gesture;
    // The screen under the help screen.
    Bitmap savedScreen;
    // Work handed in from outside the keyboard (the page's picture imports), done between two
    // keys, where no command is under way. Set by a program's main; empty in the others.
    std::function<void(App&)> betweenKeys;
    // The pictures "L" imports and "S" exports besides the BMP; set by a program's main. Without
    // them no such picture can be read or written.
    PictureFiles* pictureFiles = nullptr;
    // The clipboard shared with other programs, where the main gives one.
    SystemClipboard* systemClipboard = nullptr;
    // Waits until the files can be used (the page's folder comes from the browser's storage
    // while the start-up screen is drawn). Empty where they are there from the start.
    std::function<void()> awaitFiles;
    // The programs keep the session history; tests choose.
    bool keepHistory = false;
    // The page: the browser's storage may refuse a file that a disk would take. A failed write
    // of a save is then a message and the editor runs on; elsewhere it ends the run.
    bool writeFailuresAreMessages = false;
    // The hint that "?" shows the keys, until the first key (app/start_hint.h).
    struct StartHint {
        bool inTitle = false, onMessageLine = false;
        int32_t shownAt = 0;  // hundredths of the day
    } startHint;
    SessionHistory sessionHistory;
};

// Start-up: opens the display and builds the screen, then opens the options' file. Returns
// false after a fatal start-up error, which it has reported on standard output.
bool startUp(App& app, const StartOptions& options);
// One pass of the main loop: blink until a key waits, then run the key's command.
void mainLoopPass(App& app);
// The whole run from start-up to the end; returns the exit status.
int runEditor(App& app, const StartOptions& options);
// After a confirmed quit: backup, fade-out, exit text; returns the exit status.
int finishQuit(App& app);
// The quit path's saving when the display is gone: history and backup, no screen.
void saveWithoutDisplay(App& app);
// Ends the run after a failed file operation: the backup (unless that is what failed), the
// report "Runtime error N at WHERE." on standard output; returns N.
int reportFileError(App& app, const FileError& error, bool backupFailed);

}  // namespace qv
