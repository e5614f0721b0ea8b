#pragma once
#include <functional>

#include "app/app.h"

namespace qv {

// A command that follows the cursor after its key (a shape, a selection, a floating piece):
// the arrows move the cursor, the window scrolling as usual; a left drag in the edit window
// moves it too. Enter ends it, Esc cancels it; other keys and buttons are passed over.
struct CursorGesture {
    enum class Drag {
        corners,  // the press is the first corner, the pointer the cursor; the release ends it
        moves,    // the cursor moves as far as the pointer moves; Enter ends it
    } drag = Drag::corners;
    // The first corner, a cell of the current picture; the cursor cell is the other.
    int column = 0, row = 0;
};

// Runs the gesture; `moved` is called after each move of the cursor or of the first corner.
// True when it ended with Enter (or a corner drag's release), false after Esc.
bool followCursor(App& app, CursorGesture& gesture, const std::function<void()>& moved);

}  // namespace qv
