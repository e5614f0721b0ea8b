// quenvard: the editor in a window.
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/quit_signals.h"
#include "platform/sdl/sdl_platform.h"

int main(int argc, char** argv) {
    using namespace qv;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto sdl = std::make_unique<SdlPlatform>();
    auto display = std::make_unique<Display>(*sdl);
    sdl->attach(*display);
    FileSystem files;
    Platform platform{*display, *sdl, *sdl, files, *sdl};
    installQuitSignals();
    auto app = std::make_unique<App>(platform);
    return runEditor(*app, arguments);
}
