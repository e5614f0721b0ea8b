// What undo costs: a step on top of its command (the store packed before and after and
// compared), the extension of a draw-mode run, and an undo with redo and their redraws.
#include <benchmark/benchmark.h>

#include "app/commands.h"
#include "support/headless_editor.h"

namespace {

// One cell of logo 1 painted in turns with two shades, so that every step changes the store.
void paintNext(qv::Editor& e, int i) {
    e.model.store.setCell(i % 256, 1 + i / 256 % 31, 0, static_cast<uint8_t>(1 + i % 2));
}

void BM_UndoStepAroundACommand(benchmark::State& state) {
    qv::bench::HeadlessEditor s;
    qv::Editor& e = s.app->editor;
    int i = 0;
    for (auto _ : state) {
        s.app->history.begin(e.model);
        paintNext(e, i++);
        benchmark::DoNotOptimize(s.app->history.end(e.model, "Malen"));
    }
}
BENCHMARK(BM_UndoStepAroundACommand);

void BM_UndoStepWithoutChange(benchmark::State& state) {
    qv::bench::HeadlessEditor s;
    qv::Editor& e = s.app->editor;
    for (auto _ : state) {
        s.app->history.begin(e.model);
        benchmark::DoNotOptimize(s.app->history.end(e.model, "Malen"));
    }
}
BENCHMARK(BM_UndoStepWithoutChange);

void BM_DrawRunPart(benchmark::State& state) {
    qv::bench::HeadlessEditor s;
    qv::Editor& e = s.app->editor;
    int i = 0;
    for (auto _ : state) {
        s.app->history.beginRunPart(e.model);
        paintNext(e, i++);
        s.app->history.endRunPart(e.model, "Malmodus");
    }
}
BENCHMARK(BM_DrawRunPart);

// "u" and "U" with everything they redraw.
void BM_UndoAndRedo(benchmark::State& state) {
    qv::bench::HeadlessEditor s;
    qv::Editor& e = s.app->editor;
    s.app->history.begin(e.model);
    paintNext(e, 0);
    s.app->history.end(e.model, "Malen");
    for (auto _ : state) {
        qv::undoCommand(*s.app);
        qv::redoCommand(*s.app);
    }
}
BENCHMARK(BM_UndoAndRedo);

}  // namespace
