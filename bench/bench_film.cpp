// Film mode's onion skin and frame commands, each with its redraw and (for the frame
// commands) its undo step, as the main loop runs them.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/commands.h"
#include "picture/navigation.h"
#include "support/headless_editor.h"

namespace {

using qv::bench::HeadlessEditor;

// Film mode on frame 5, every frame but 5 and 15 full of shades.
void prepareFilm(qv::Editor& e) {
    qv::switchViewMode(e);
    for (int f = 0; f < qv::filmFrames; ++f)
        for (int c = 0; c < qv::frameColumns; ++c)
            for (int r = 1; r <= qv::lastRow; ++r) {
                bool kept = f != 5 && f != qv::filmFrames - 1;
                e.model.store.setCell((f % 4) * qv::frameColumns + c, r, f / 4,
                                      static_cast<uint8_t>(kept ? (c + r + f) % 4 : 0));
            }
    e.model.state.frame = 4;
}

void toggleOnionSkin(benchmark::State& state) {
    HeadlessEditor h;
    qv::Editor& e = h.app->editor;
    prepareFilm(e);
    for (auto _ : state) {
        qv::cycleOnionSkinCommand(*h.app);
        benchmark::DoNotOptimize(e.display.pixels());
    }
}
BENCHMARK(toggleOnionSkin)->Unit(benchmark::kMicrosecond);

// One frame command as an undo step, from the same store each time.
template <void (*command)(qv::App&)>
void frameCommand(benchmark::State& state) {
    HeadlessEditor h;
    qv::App& app = *h.app;
    qv::Editor& e = app.editor;
    prepareFilm(e);
    e.onionSkin = qv::Editor::OnionSkin::previousAndNext;
    const qv::PictureStore start = e.model.store;
    for (auto _ : state) {
        state.PauseTiming();
        e.model.store = start;
        e.model.state.frame = 4;
        state.ResumeTiming();
        app.history.begin(e.model);
        command(app);
        app.history.end(e.model, "bench");
        benchmark::DoNotOptimize(e.display.pixels());
    }
}

BENCHMARK(frameCommand<qv::insertFrameCommand>)->Name("insertFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK(frameCommand<qv::deleteFrameCommand>)->Name("deleteFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK(frameCommand<qv::duplicateFrameCommand>)
    ->Name("duplicateFrame")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(frameCommand<qv::moveFrameLater>)->Name("moveFrameLater")->Unit(benchmark::kMicrosecond);

}  // namespace
