/*
 * Sets up a window without a screen and feeds it key presses.
 */
#include "support/sdl_window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qv::test {

DummyWindow::DummyWindow() {
    // SDL reads this when its video starts, so it is set ahead of attach.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl.attach(display);
}

void pushKeyDown(SDL_Keycode sym, Uint16 mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

}  // namespace qv::test
