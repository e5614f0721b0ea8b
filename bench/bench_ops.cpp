#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "app/app.h"
#include "app/commands.h"
#include "platform/headless/headless_platform.h"
#include "support/headless_editor.h"

namespace {

// Gives the same keys over and over, so that every pass of a benchmark runs one dialogue.
class RepeatingKeys : public qv::Keyboard {
  public:
    explicit RepeatingKeys(std::string keys) : keys_(std::move(keys)) {}
    bool keyWaiting() override { return true; }
    uint8_t readKey() override {
        auto key = static_cast<uint8_t>(keys_[next_]);
        next_ = (next_ + 1) % keys_.size();
        return key;
    }

  private:
    std::string keys_;
    size_t next_ = 0;
};

// The editor after start-up on the headless platform, with random pictures in the store.
struct Session {
    qv::HeadlessPlatform headless{qv::HeadlessPlatform::Options{{}, false, 12 * 3600 * 1000}};
    qv::Display display{headless};
    RepeatingKeys keys;
    qv::FileSystem files;
    qv::Platform platform{display, keys, headless, files};
    std::unique_ptr<qv::App> app = std::make_unique<qv::App>(platform);
    bool ok = false;

    explicit Session(const std::string& dialogueKeys) : keys(dialogueKeys) {
        headless.attach(display);
        ok = qv::startUp(*app, qv::bench::startOptions());
        std::mt19937 random(5);
        for (int z = 0; z < qv::PictureStore::planes; ++z)
            for (int x = 0; x < qv::PictureStore::columns; ++x)
                for (int y = 1; y < qv::PictureStore::rows; ++y)
                    app->model.store.setCell(x, y, z, static_cast<uint8_t>(random() % 4));
    }
};

std::string extendedKey(uint8_t scanCode) {
    return std::string(1, '\0') + static_cast<char>(scanCode);
}

void runCommand(benchmark::State& state, const std::string& keys, void (*command)(qv::App&)) {
    Session s(keys);
    if (!s.ok) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (auto _ : state) {
        command(*s.app);
        benchmark::DoNotOptimize(s.app->model.store);
    }
}

// "Z" with 255 single steps of the cursor block, then strip and edit window.
void BM_DragBlock255Steps(benchmark::State& state) {
    runCommand(state, "255" + extendedKey(qv::scan::up), qv::dragBlock);
}
BENCHMARK(BM_DragBlock255Steps)->Unit(benchmark::kMicrosecond);

// "z" on a whole logo, by rows and by columns, with its redraws.
void BM_DragLogoLeft(benchmark::State& state) {
    runCommand(state, "100" + extendedKey(qv::scan::left), qv::dragPicture);
}
BENCHMARK(BM_DragLogoLeft)->Unit(benchmark::kMicrosecond);

void BM_DragLogoUp(benchmark::State& state) {
    runCommand(state, "30" + extendedKey(qv::scan::up), qv::dragPicture);
}
BENCHMARK(BM_DragLogoUp)->Unit(benchmark::kMicrosecond);

// "n" answered with "j": the whole store, then both views.
void BM_ClearWholeStore(benchmark::State& state) {
    runCommand(state, "j", qv::clearStore);
}
BENCHMARK(BM_ClearWholeStore)->Unit(benchmark::kMicrosecond);

// "h" on a whole logo with its redraws.
void BM_MirrorLogo(benchmark::State& state) {
    runCommand(state, " ", qv::mirrorLeftRight);
}
BENCHMARK(BM_MirrorLogo)->Unit(benchmark::kMicrosecond);

}  // namespace
