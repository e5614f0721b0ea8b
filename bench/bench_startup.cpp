// From opening the window to the first presented frame of start-up, on a driver without a
// screen: everything start-up composes before its fade-in.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/app.h"
#include "platform/sdl/sdl_platform.h"
#include "support/headless_editor.h"

namespace {

struct FirstFrame {};

// Passes the clock through until the first wait, which presents the frame and stops the run.
class FirstFrameClock : public qv::Clock {
  public:
    FirstFrameClock(qv::SdlPlatform& sdl, qv::Display& display) : sdl_(sdl), display_(display) {}
    int32_t hundredths() override { return sdl_.hundredths(); }
    void waitMs(int) override {
        display_.present();
        throw FirstFrame{};
    }

  private:
    qv::SdlPlatform& sdl_;
    qv::Display& display_;
};

void startUpToFirstPresentedFrame(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (auto _ : state) {
        auto sdl = std::make_unique<qv::SdlPlatform>();
        qv::Display display(*sdl);
        sdl->attach(display);
        FirstFrameClock clock(*sdl, display);
        qv::FileSystem files;
        qv::Platform platform{display, *sdl, clock, files};
        auto app = std::make_unique<qv::App>(platform);
        try {
            qv::startUp(*app, qv::bench::startOptions());
        } catch (const FirstFrame&) {
        }
        state.PauseTiming();
        display.close();
        sdl.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(startUpToFirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
