// Redrawing both views of the editor on the headless platform.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "picture/views.h"
#include "platform/headless/headless_platform.h"

namespace {

struct HeadlessEditor {
    HeadlessEditor()
        : headless(options()), display(headless), platform{display, headless, headless, files} {
        headless.attach(display);
        app = std::make_unique<qv::App>(platform);
        qv::startUp(*app, {});
    }
    static qv::HeadlessPlatform::Options options() {
        qv::HeadlessPlatform::Options o;
        o.seed = 1;
        return o;
    }
    qv::HeadlessPlatform headless;
    qv::Display display;
    qv::FileSystem files;
    qv::Platform platform;
    std::unique_ptr<qv::App> app;
};

void redrawBothViews(benchmark::State& state) {
    HeadlessEditor h;
    qv::Editor& e = h.app->editor;
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 32; ++y) e.store.setCell(x, y, 0, static_cast<uint8_t>((x + y) % 4));
    for (auto _ : state) {
        qv::redrawStrip(e);
        qv::redrawEditWindow(e);
        benchmark::DoNotOptimize(e.display.pixels());
    }
}
BENCHMARK(redrawBothViews)->Unit(benchmark::kMicrosecond);

void startUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessEditor h;
        benchmark::DoNotOptimize(h.display.pixels());
    }
}
BENCHMARK(startUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
