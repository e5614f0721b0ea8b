// Building an EPROM image and stepping the file picker's list.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/app.h"
#include "app/eprom_dialogue.h"
#include "app/file_picker.h"
#include "eprom/eprom_image.h"
#include "files/store_file.h"
#include "platform/headless/headless_platform.h"
#include "support/headless_editor.h"

namespace {

using qv::bench::HeadlessEditor;

// A fresh folder that is the current folder while it lives.
struct BenchFolder {
    // The working folder is saved before it changes, so that the destructor can return to it. The
    // process id in the name keeps two runs at the same time out of each other's folder.
    BenchFolder() : previous(std::filesystem::current_path()) {
        path =
            std::filesystem::temp_directory_path() / ("quenvard-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    // The process leaves the folder before deleting it, or its working folder would no longer
    // exist.
    ~BenchFolder() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(path);
    }
    // Each byte is i * 7 + seed cut to eight bits: seed 3 gives 3, 10, 17 and so on. The temporary
    // stream closes at the end of its statement, so the file is complete on return.
    void write(const std::string& name, size_t size, int seed) const {
        std::vector<char> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + seed);
        std::ofstream(path / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path previous;
    std::filesystem::path path;
};

void buildLargestImage(benchmark::State& state) {
    // The names stored below carry no folder, so this one must be current while the image is
    // built. Declared first, it also outlives the editor.
    BenchFolder folder;
    HeadlessEditor h;
    qv::SectionFiles& sectionFiles = h.app->sectionFiles;
    for (int section = 0; section < qv::maxSections; ++section) {
        std::string base = "S";
        base += std::to_string(section);
        folder.write(base + ".LGO", qv::storeFileSize, section);
        // Section 3 gets seeds 3 and 103, so its two files differ in every byte.
        folder.write(base + ".FLM", qv::storeFileSize, section + 100);
        sectionFiles.storeName(section, base + ".LGO");
        sectionFiles.storeName(section, base + ".FLM");
    }
    for (auto _ : state)
        qv::writeEpromImage(h.app->editor, h.app->fileNames, sectionFiles, qv::maxSections,
                            "IMAGE.BIN");
    state.SetBytesProcessed(state.iterations() * qv::maxSections * qv::sectionBytes);
}
BENCHMARK(buildLargestImage)->Unit(benchmark::kMillisecond);

// One step to the next entry: a full search of a 10,000-file folder, then the name line.
void pickerStepInLargeFolder(benchmark::State& state) {
    BenchFolder folder;
    constexpr int fileCount = 10000;
    for (int i = 0; i < fileCount; ++i) {
        // The names run file0.FLM, file1.lgo, file2.txt: 3,334 films, 3,333 logos and 3,333 files
        // with neither extension.
        const char* extension = i % 3 == 0 ? ".FLM" : i % 3 == 1 ? ".lgo" : ".txt";
        std::ofstream(folder.path / ("file" + std::to_string(i) + extension));
    }
    HeadlessEditor h;
    qv::Editor& e = h.app->editor;
    int entry = fileCount / 2;
    for (auto _ : state) {
        // The increment comes before the call: the first pass asks for entry 5001, and no pass
        // repeats an entry.
        std::string shown =
            qv::fileEntry(e.files, qv::FileKind::logoFilm, qv::PickerMode::nameOrList, ++entry);
        e.display.text(qv::nameLine::textX, qv::nameLine::textY, shown);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(pickerStepInLargeFolder)->Unit(benchmark::kMillisecond);

}  // namespace
