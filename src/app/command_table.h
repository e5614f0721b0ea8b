#pragma once
#include <cstdint>
#include <span>

#include "app/app.h"

namespace qv {

enum class Modes { both, logoOnly, filmOnly };

// Whether a command is an undo step: `step` when it changes the store, `drawRun` for the
// cursor moves that paint in draw mode, which make one step while no other key comes between.
enum class StepKind { none, step, drawRun };

struct Command {
    bool extended;  // the code is a scan code of an extended key
    uint8_t code;
    Modes modes;
    void (*run)(App&);
    StepKind step;
    const char* stepName;  // PC characters: what undo and redo say they undid or redid
    const char* help;      // PC characters: the help screen's line
};

// In the order in which the main loop tests them.
std::span<const Command> commandTable();
bool actsInMode(const Command& command, bool filmMode);

}  // namespace qv
