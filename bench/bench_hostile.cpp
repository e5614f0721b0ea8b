// The hostile inputs of the memory test, each imported in a child process: its CPU time (one
// core) is the benchmark's time, its peak resident memory the counter peak_MiB. Refused inputs
// are timed to their refusal; the counter imported says which were taken.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "batch/tool_files.h"
#include "decoders/import_picture.h"
#include "support/child_run.h"
#include "support/hostile_pictures.h"

namespace {

constexpr double kibPerMib = 1024.0;

void importHostile(benchmark::State& state, const qv::test::HostileCase& c) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "quenvard-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string path = folder + "/" + c.file;
    qv::tool::writeOutput(path, qv::test::hostilePicture(c.file));
    bool fit = !c.options.empty();
    double peak = 0;
    int imported = 0;
    for (auto _ : state) {
        qv::test::ChildRun run;
        run.function = [&] {
            int status = 1;
            try {
                qv::tool::ImportOptions options;
                if (fit) options.fit = qv::tool::Fit::aspect;
                qv::PictureStore store;
                qv::InputFile file = qv::tool::openSeekableInput(path);
                qv::tool::importPicture(c.file, file, options, store);
                status = 0;
            } catch (...) {
            }
            return status;
        };
        const qv::test::ChildResult result = qv::test::runChild(run);
        state.SetIterationTime(result.cpuSeconds);
        peak = static_cast<double>(result.peakKiB) / kibPerMib;
        imported = result.status == 0;
    }
    state.counters["peak_MiB"] = peak;
    state.counters["imported"] = imported;
    std::filesystem::remove_all(folder);
}

// The initialiser runs before main, so the cases are registered by the time the benchmarks are
// started. A loop is needed because names and cases come from a list at run time. UseManualTime
// makes the child's CPU time the result, and one iteration means one child per case.
const bool registered = [] {
    for (const qv::test::HostileCase& c : qv::test::hostileCases()) {
        std::string name = "importHostile/" + c.file + (c.options.empty() ? "" : "/fit");
        benchmark::RegisterBenchmark(name.c_str(), importHostile, c)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
