// Redrawing both views of the editor on the headless platform.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "picture/views.h"
#include "platform/headless/headless_platform.h"
#include "support/headless_editor.h"

namespace {

using qv::bench::HeadlessEditor;

void redrawBothViews(benchmark::State& state) {
    HeadlessEditor h;
    qv::Editor& e = h.app->editor;
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 32; ++y)
            e.model.store.setCell(x, y, 0, static_cast<uint8_t>((x + y) % 4));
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
