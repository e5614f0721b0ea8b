#pragma once
#include <memory>

#include "app/app.h"
#include "app/command_line.h"
#include "platform/headless/headless_platform.h"

namespace qv::bench {

// Start-up as a program's main gives it, with a fixed seed.
inline StartOptions startOptions() {
    StartOptions options;
    takeProcessSurroundings(options);
    options.seed = 1;
    return options;
}

// The editor after start-up on the headless platform, with an empty key script.
struct HeadlessEditor {
    HeadlessEditor()
        : headless({}), display(headless), platform{display, headless, headless, files} {
        headless.attach(display);
        app = std::make_unique<App>(platform);
        startUp(*app, startOptions());
    }
    HeadlessPlatform headless;
    Display display;
    FileSystem files;
    Platform platform;
    std::unique_ptr<App> app;
};

}  // namespace qv::bench
