#include "platform/sdl/x11_window.h"

// Xlib's header, through SDL's, defines macros such as None, Bool and Status: kept to this file.
#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <cstdio>

#include "platform/emergency_save.h"

namespace qv {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
::Display* watchedDisplay = nullptr;
::Window watchedWindow = 0;
bool windowGone = false;
XErrorHandler earlierErrorHandler = nullptr;

void reportXError(::Display* display, const XErrorEvent* event, const char* outcome) {
    char text[256] = "";
    XGetErrorText(display, event->error_code, text, sizeof text);
    std::fprintf(stderr, "quenvard: X error: %s (request %d, resource 0x%lx); %s\n", text,
                 event->request_code, event->resourceid, outcome);
    std::fflush(stderr);
}

// A protocol error about our window means it was destroyed: the program ends as when the
// window is closed. Any other error would end it in the earlier handler: the work is saved
// first.
int onXError(::Display* display, XErrorEvent* event) {
    bool aboutOurWindow = (event->error_code == BadWindow || event->error_code == BadDrawable) &&
                          watchedWindow != 0 && event->resourceid == watchedWindow;
    if (aboutOurWindow || windowGone) {
        if (!windowGone) reportXError(display, event, "the window is gone, quitting");
        windowGone = true;
        return 0;
    }
    reportXError(display, event, "saving the work");
    runEmergencySave();
    return earlierErrorHandler ? earlierErrorHandler(display, event) : 0;
}

// Xlib ends the program when this returns; the connection cannot be used any more.
int onXIOError(::Display* display) {
    std::fprintf(stderr, "quenvard: X connection to %s lost; saving the work\n",
                 DisplayString(display));
    std::fflush(stderr);
    runEmergencySave();
    std::fflush(stdout);
    _exit(1);
}

// SDL's view of the window, when it is on X11.
bool x11InfoOf(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}
#endif

}  // namespace

void watchX11([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (!x11InfoOf(window, info)) return;
    watchedDisplay = info.info.x11.display;
    watchedWindow = info.info.x11.window;
    windowGone = false;
    // Set after SDL's own, which stays the answer to errors that are not about our window.
    XErrorHandler earlier = XSetErrorHandler(onXError);
    if (earlier != onXError) earlierErrorHandler = earlier;
    XSetIOErrorHandler(onXIOError);
#endif
}

void syncX11() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (watchedDisplay) XSync(watchedDisplay, False);
#endif
}

bool x11WindowGone() {
#if defined(SDL_VIDEO_DRIVER_X11)
    return windowGone;
#else
    return false;
#endif
}

int x11ConnectionOf([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (x11InfoOf(window, info)) return ConnectionNumber(info.info.x11.display);
#endif
    return -1;
}

void setX11Title([[maybe_unused]] SDL_Window* window, [[maybe_unused]] const std::string& utf8,
                 [[maybe_unused]] const std::string& latin1) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    if (!x11InfoOf(window, info)) return;
    ::Display* x = info.info.x11.display;
    ::Window w = info.info.x11.window;
    auto bytes = [](const std::string& text) {
        return reinterpret_cast<const unsigned char*>(text.data());
    };
    XChangeProperty(x, w, XInternAtom(x, "_NET_WM_NAME", False),
                    XInternAtom(x, "UTF8_STRING", False), 8, PropModeReplace, bytes(utf8),
                    static_cast<int>(utf8.size()));
    XChangeProperty(x, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes(latin1),
                    static_cast<int>(latin1.size()));
    XFlush(x);
#endif
}

}  // namespace qv
