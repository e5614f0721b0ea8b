#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/display.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// One window for all cases, on a driver that needs no screen.
struct Screen {
    qv::SdlPlatform sdl;
    qv::Display display{sdl};
    bool ok = false;
    std::string error;

    Screen() {
        sdl.attach(display);
        // SDL_VIDEODRIVER=x11 in the environment measures a real X server as well.
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        std::string wanted = chosen ? chosen : "";
        for (const char* driver : {wanted.c_str(), "offscreen", "dummy"}) {
            if (!*driver) continue;
            setenv("SDL_VIDEODRIVER", driver, 1);
            if ((ok = display.open(error))) break;
        }
        if (!ok) return;
        for (int reg = 0; reg < qv::Display::colours; ++reg)
            display.setPalette(reg, {static_cast<uint8_t>(reg * 4), static_cast<uint8_t>(63 - reg),
                                     static_cast<uint8_t>(reg * 2)});
        // Something like the editor: stripes, a grid of bars and a line of text.
        for (int y = 0; y < qv::Display::height; y += 8) {
            display.setColour(y / 8);
            display.bar(0, y, qv::Display::width - 1, y + 7);
        }
        for (int i = 0; i < 30; ++i) {
            display.setColour(15 - i % 16);
            display.bar(20 * i, 100, 20 * i + 12, 300);
        }
        display.setColour(15);
        display.text(8, 464, "Quenvard - Bildspeicher 0 / 12");
        display.present();
    }

    void resize(int scale) {
        SDL_SetWindowSize(sdl.window(), qv::Display::width * scale, qv::Display::height * scale);
        display.setPalette(0, {1, 2, 3});
        display.present();
    }
    int surfaceWidth() const { return SDL_GetWindowSurface(sdl.window())->w; }
};

Screen& screen() {
    static Screen s;
    return s;
}

// A palette change converts and sends the whole frame.
void BM_PresentFullFrame(benchmark::State& state) {
    Screen& s = screen();
    if (!s.ok) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    s.resize(static_cast<int>(state.range(0)));
    uint8_t level = 0;
    for (auto _ : state) {
        level = static_cast<uint8_t>((level + 1) & 63);
        s.display.setPalette(1, {level, level, level});
        s.display.present();
    }
    state.counters["surface_w"] = s.surfaceWidth();
    state.SetLabel(SDL_GetCurrentVideoDriver());
}
BENCHMARK(BM_PresentFullFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The cursor blink: one 8 x 8 cell flips colour.
void BM_PresentBlink(benchmark::State& state) {
    Screen& s = screen();
    if (!s.ok) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    s.resize(static_cast<int>(state.range(0)));
    int colour = 0;
    for (auto _ : state) {
        colour ^= 15;
        s.display.setColour(colour);
        s.display.bar(200, 200, 207, 207);
        s.display.present();
    }
    state.counters["surface_w"] = s.surfaceWidth();
    state.SetLabel(SDL_GetCurrentVideoDriver());
}
BENCHMARK(BM_PresentBlink)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

// The bench target links the library without its main.
