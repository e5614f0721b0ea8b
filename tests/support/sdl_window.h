#pragma once
#include <SDL.h>

#include "platform/display.h"
#include "platform/sdl/sdl_platform.h"

namespace qv::test {

// The window's platform on SDL's dummy video driver, for tests that need no X server.
struct DummyWindow {
    DummyWindow();
    SdlPlatform sdl;
    Display display{sdl};
};

// A key press fed through SDL's own event queue, as the window would get it.
void pushKeyDown(SDL_Keycode sym, Uint16 mod);

}  // namespace qv::test
