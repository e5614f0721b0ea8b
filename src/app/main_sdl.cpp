// quenvard: the editor in a window.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "app/native/native_pictures.h"
#include "app/window_icon.h"
#include "platform/emergency_save.h"
#include "platform/executable_path.h"
#include "platform/quit_signals.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/translation.h"

int main(int argc, char** argv) {
    using namespace qv;
    startTranslation(catalogueFolder(executableFolder()));
    // The range starts at argv + 1, so the program's own name is not among the editor's arguments.
    CommandLine line = readCommandLine("quenvard", {argv + 1, argv + argc}, std::cout, std::cerr);
    if (line.exitStatus) return *line.exitStatus;
    enterDesktopFolderIfAsked(line.options, "quenvard");
    takeProcessSurroundings(line.options);
    auto sdl = std::make_unique<SdlPlatform>();
    WindowIcon icon = windowIcon();
    sdl->setIcon(icon.size, icon.rgba);
    auto display = std::make_unique<Display>(*sdl);
    // The display needs the platform to be built, and the platform gets the display only now; both
    // have to be joined before the editor runs.
    sdl->attach(*display);
    FileSystem files;
    Platform platform{*display, *sdl, *sdl, files, *sdl};
    installQuitSignals();
    auto app = std::make_unique<App>(platform);
    app->keepHistory = true;
    NativePictureFiles pictures;
    app->pictureFiles = &pictures;
    // The lambda captures nothing, so the app travels as the untyped context and is cast back
    // inside. The pointer is borrowed: the app stays owned here and must exist whenever the save
    // is called.
    setEmergencySave([](void* context) { saveWithoutDisplay(*static_cast<App*>(context)); },
                     app.get());
    return runEditor(*app, line.options);
}
