#pragma once

// The few things the SDL window does through Xlib where SDL runs on X11. Built only where the
// build finds X11; elsewhere these do nothing.

#include <string>

struct SDL_Window;

namespace qv {

#ifdef QUENVARD_X11
// The X connection's file descriptor, or -1 when the window is not on X11.
int x11ConnectionOf(SDL_Window* window);
// SDL converts the title through the C library's locale, which is "C" here: non-ASCII titles
// would not reach _NET_WM_NAME. Both names are set directly.
void setX11Title(SDL_Window* window, const std::string& utf8, const std::string& latin1);
// Our answers to X errors: the work is kept before the program ends.
void watchX11(SDL_Window* window);
bool x11WindowGone();
// Waits until the X server has answered everything sent so far.
void syncX11();
#else
inline int x11ConnectionOf(SDL_Window* /*window*/) {
    return -1;
}
inline void setX11Title(SDL_Window* /*window*/, const std::string& /*utf8*/,
                        const std::string& /*latin1*/) {}
inline void watchX11(SDL_Window* /*window*/) {}
inline bool x11WindowGone() {
    return false;
}
inline void syncX11() {}
#endif

}  // namespace qv
