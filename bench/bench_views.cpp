// Redrawing both views of the editor on the headless platform.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "picture/navigation.h"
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

// A film whose frames alternate inks and empty cells, the onion skin showing both
// neighbours: every kind of cell the edit window draws.
void fillFilm(qv::Editor& e) {
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 256; ++x)
            for (int y = 1; y < 32; ++y)
                e.model.store.setCell(
                    x, y, z, static_cast<uint8_t>((x + y + z) % 3 == 0 ? 0 : 1 + (x + z) % 3));
    qv::switchViewMode(e);
    qv::stepFrame(e, 1);
    e.onionSkin = qv::Editor::OnionSkin::previousAndNext;
}

// The edit window redrawn at zoom level 0 (16 x 16), 1 (32 x 32) and 2 (the whole frame).
void redrawEditWindowAtZoom(benchmark::State& state) {
    HeadlessEditor h;
    qv::Editor& e = h.app->editor;
    fillFilm(e);
    for (int i = 0; i < state.range(0); ++i) qv::stepZoom(e);
    for (auto _ : state) {
        qv::redrawEditWindow(e);
        benchmark::DoNotOptimize(e.display.pixels());
    }
}
BENCHMARK(redrawEditWindowAtZoom)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// "+": the bed, the window fitted around the cursor and drawn anew, through the three levels
// in turn.
void zoomStep(benchmark::State& state) {
    HeadlessEditor h;
    qv::Editor& e = h.app->editor;
    fillFilm(e);
    for (auto _ : state) {
        qv::stepZoom(e);
        benchmark::DoNotOptimize(e.display.pixels());
    }
}
BENCHMARK(zoomStep)->Unit(benchmark::kMicrosecond);

// The constructor does the whole start-up, so nothing more is called here. The editor is also
// destroyed inside each pass, and that counts in the time.
void startUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessEditor h;
        benchmark::DoNotOptimize(h.display.pixels());
    }
}
BENCHMARK(startUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
