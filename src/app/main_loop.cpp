#include "app/app.h"
#include "app/command_table.h"
#include "app/mouse_input.h"
#include "app/start_hint.h"
#include "picture/views.h"

namespace qv {
namespace {

// Idle: the blink, and mouse events as they come, until a key waits. Mouse events that came
// before the key, or with it, are taken first.
void waitForKey(App& app) {
    Editor& e = app.editor;
    MouseEvent event;
    for (;;) {
        if (app.betweenKeys) app.betweenKeys(app);
        if (app.mouse.nextMouseEvent(event)) {
            takeMouseEvent(app, event);
            continue;
        }
        bool key = e.idleKeyWaiting();
        if (app.mouse.nextMouseEvent(event)) {
            takeMouseEvent(app, event);
            continue;
        }
        if (key) return;
        idleStartHint(app);
        blinkCursor(e);
    }
}

// A command of the table, with its undo step around it: the step starts here and is
// complete when the key's pass ends (`finishStep`), after the first-row rule.
const Command* startCommand(App& app, const Command& command) {
    Editor& e = app.editor;
    StepKind kind = command.step;
    if (kind == StepKind::drawRun && !e.model.state.drawMode) kind = StepKind::none;
    switch (kind) {
        case StepKind::none:
            break;
        case StepKind::step:
            app.history.begin(e.model);
            break;
        case StepKind::drawRun:
            app.history.beginRunPart(e.model);
            break;
    }
    command.run(app);
    return kind == StepKind::none ? nullptr : &command;
}

void finishStep(App& app, const Command& command) {
    if (command.step == StepKind::drawRun)
        app.history.endRunPart(app.model, command.stepName);
    else
        app.history.end(app.model, command.stepName);
}

}  // namespace

void mainLoopPass(App& app) {
    Editor& e = app.editor;
    waitForKey(app);
    // The blink may have left the cursor's strip dot in a blink colour.
    restoreStripDot(e, e.model.cursorPictureColumn(), e.model.cursorPictureRow());
    endMouseGesture(app);

    const Command* stepCommand = nullptr;
    e.key = e.readKey();
    e.keyTaken = false;
    endStartHint(app);
    if (e.key == keys::extended) {
        app.lastScanCode = e.readKey();
        for (const Command& command : commandTable()) {
            if (!command.extended || command.code != app.lastScanCode) continue;
            if (!actsInMode(command, e.model.state.filmMode)) continue;
            stepCommand = startCommand(app, command);
            break;
        }
    }
    if (e.model.cursorPictureRow() < e.model.state.firstRow)
        setCursor(e, e.model.state.cursorColumn, e.model.state.firstRow);
    // Entries are tested in order against the current key, until a command takes the key.
    for (const Command& command : commandTable()) {
        if (e.keyTaken) break;
        if (command.extended || command.code != e.key) continue;
        if (!actsInMode(command, e.model.state.filmMode)) continue;
        const Command* started = startCommand(app, command);
        if (started) stepCommand = started;
    }
    if (stepCommand) finishStep(app, *stepCommand);
    // Any other key ends a run of draw-mode moves.
    if (!stepCommand || stepCommand->step != StepKind::drawRun) app.history.endRun();
}

}  // namespace qv
