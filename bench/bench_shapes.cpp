// One step of a shape's preview on the headless platform: the cursor one cell on, the shape
// shown anew in the edit window and the strip preview.
#include <benchmark/benchmark.h>

#include "app/shape_preview.h"
#include "picture/navigation.h"
#include "picture/views.h"
#include "support/headless_editor.h"

namespace {

using qv::bench::HeadlessEditor;

// From the picture's first cell to the window's far corner, the window at the logo's end:
// the largest shape the keys can preview, a step right and back in turns.
void shapePreviewStep(benchmark::State& state) {
    const auto shape = static_cast<qv::Shape>(state.range(0));
    HeadlessEditor h;
    qv::Editor& e = h.app->editor;
    for (int x = 0; x < 256; ++x)
        for (int y = 1; y < 32; ++y)
            e.model.store.setCell(x, y, 0, static_cast<uint8_t>((x * 7 + y) % 4));
    qv::moveWindowEnd(e);
    auto step = qv::CursorStep::left;
    for (auto _ : state) {
        step = step == qv::CursorStep::left ? qv::CursorStep::right : qv::CursorStep::left;
        qv::stepCursor(e, step, [] {});
        qv::showShapePreview(e, shape,
                             {0, 1, e.model.cursorPictureColumn(), e.model.cursorPictureRow()}, 3);
        benchmark::DoNotOptimize(e.display.pixels());
    }
}
BENCHMARK(shapePreviewStep)->ArgName("shape")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
