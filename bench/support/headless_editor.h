#pragma once
#include <memory>

#include "app/app.h"
#include "platform/headless/headless_platform.h"

namespace qv::bench {

// The editor after start-up on the headless platform, with an empty key script.
struct HeadlessEditor {
    HeadlessEditor()
        : headless(options()), display(headless), platform{display, headless, headless, files} {
        headless.attach(display);
        app = std::make_unique<App>(platform);
        startUp(*app, {});
    }
    static HeadlessPlatform::Options options() {
        HeadlessPlatform::Options o;
        o.seed = 1;
        return o;
    }
    HeadlessPlatform headless;
    Display display;
    FileSystem files;
    Platform platform;
    std::unique_ptr<App> app;
};

}  // namespace qv::bench
