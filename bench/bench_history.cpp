// What the session history costs: a key's work with the history kept and without (the same:
// the history is never written inside a key), the idle look at the store four times a second,
// and a write of the history file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless/key_script.h"
#include "support/headless_editor.h"

namespace {

namespace fs = std::filesystem;

// The history goes to a folder of its own, never into the real home.
class BenchStateHome {
  public:
    BenchStateHome()
        : path_(fs::temp_directory_path() / ("quenvard-bench-" + std::to_string(getpid()))) {
        fs::create_directories(path_);
        setenv("XDG_STATE_HOME", path_.c_str(), 1);
    }
    ~BenchStateHome() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

  private:
    fs::path path_;
};
const BenchStateHome stateHome;

constexpr int keyIterations = 20000;

// The editor started again with the history kept, as the programs keep it.
void keepHistory(qv::bench::HeadlessEditor& s) {
    s.app = std::make_unique<qv::App>(s.platform);
    s.app->keepHistory = true;
    qv::startUp(*s.app, qv::bench::startOptions());
}

// Paint keys "1" and "2" in turns on the cursor cell: every key changes the store.
void paintKeys(benchmark::State& state, bool kept) {
    qv::bench::HeadlessEditor s;
    if (kept) keepHistory(s);
    std::string keys;
    for (int i = 0; i < keyIterations; ++i) keys += i % 2 ? "2" : "1";
    s.headless.append(qv::parseKeyScript(keys));
    for (auto _ : state) qv::mainLoopPass(*s.app);
}

void BM_PaintKey(benchmark::State& state) {
    paintKeys(state, false);
}
BENCHMARK(BM_PaintKey)->Iterations(keyIterations)->Unit(benchmark::kMicrosecond);

void BM_PaintKeyHistoryKept(benchmark::State& state) {
    paintKeys(state, true);
}
BENCHMARK(BM_PaintKeyHistoryKept)->Iterations(keyIterations)->Unit(benchmark::kMicrosecond);

// The idle look when nothing changed: the store packed and compared with what was written.
void BM_HistoryIdleLook(benchmark::State& state) {
    qv::bench::HeadlessEditor s;
    keepHistory(s);
    s.app->model.store.setCell(3, 3, 0, 2);
    s.headless.waitMs(1000);
    s.app->sessionHistory.onIdle();  // the entry is written once
    for (auto _ : state) {
        s.headless.waitMs(250);
        s.app->sessionHistory.onIdle();
    }
}
BENCHMARK(BM_HistoryIdleLook)->Unit(benchmark::kMicrosecond);

// A change written: store and temporary file, fsync, rename.
void BM_HistoryWrite(benchmark::State& state) {
    qv::bench::HeadlessEditor s;
    keepHistory(s);
    int i = 0;
    for (auto _ : state) {
        s.app->model.store.setCell(3, 3, 0, static_cast<uint8_t>(1 + i++ % 2));
        s.headless.waitMs(1000);
        s.app->sessionHistory.onIdle();
    }
}
BENCHMARK(BM_HistoryWrite)->Unit(benchmark::kMillisecond);

}  // namespace
