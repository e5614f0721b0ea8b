#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "app/commands.h"
#include "ops/flood_fill.h"
#include "platform/headless/headless_platform.h"
#include "support/headless_editor.h"

namespace {

// The editor after start-up on the headless platform, empty logos, cursor on row 1.
struct Session {
    qv::HeadlessPlatform headless{qv::HeadlessPlatform::Options{{}, false, 12 * 3600 * 1000}};
    qv::Display display{headless};
    qv::FileSystem files;
    qv::Platform platform{display, headless, headless, files};
    std::unique_ptr<qv::App> app = std::make_unique<qv::App>(platform);
    bool ok = false;

    Session() {
        headless.attach(display);
        ok = qv::startUp(*app, qv::bench::startOptions());
    }
};

// "f" over a whole logo: 31 x 256 cells in one walk with a strip dot each, then the edit
// window and the message line. Shades 1 and 2 take turns so that every pass fills it all.
void BM_FloodFillWholeLogo(benchmark::State& state) {
    Session s;
    if (!s.ok) {
        state.SkipWithError("start-up failed");
        return;
    }
    qv::Editor& e = s.app->editor;
    int16_t shade = 1;
    for (auto _ : state) {
        shade = static_cast<int16_t>(3 - shade);
        e.model.state.paintShade = shade;
        qv::floodFillCommand(*s.app);
        benchmark::DoNotOptimize(e.model.store);
    }
    state.counters["stack"] = qv::lastFillStackPeak();
}
BENCHMARK(BM_FloodFillWholeLogo)->Unit(benchmark::kMicrosecond);

}  // namespace
