#pragma once
#include <cstdint>
#include <span>

#include "app/app.h"

namespace qv {

enum class Modes { both, logoOnly, filmOnly };

struct Command {
    bool extended;  // the code is a scan code of an extended key
    uint8_t code;
    Modes modes;
    void (*run)(App&);
};

// In the order in which the main loop tests them.
std::span<const Command> commandTable();
bool actsInMode(const Command& command, bool filmMode);

}  // namespace qv
