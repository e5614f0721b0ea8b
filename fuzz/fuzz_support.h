#pragma once
// Shared pieces of the fuzz targets: a file that holds the fuzzer's bytes so that the real
// file layer reads them, and checks of the store.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/picture_store.h"

namespace qv::fuzz {

// A folder of this process under the temporary folder; the targets write their inputs there.
inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/quenvard-fuzz-XXXXXX";
        if (!mkdtemp(name.data())) std::abort();
        return name;
    }();
    return folder;
}

// A store that differs from any one a load could give, so an untouched cell shows.
inline void fillPattern(PictureStore& store) {
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 0; y < PictureStore::rows; ++y)
                store.setCell(x, y, z, static_cast<uint8_t>((x + 3 * y + z) & 3));
}

// Writes the bytes to `name` inside the scratch folder; returns the path.
inline std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = scratchFolder() + "/" + name;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    if (std::fclose(out) != 0) std::abort();
    return path;
}

// A cell outside 0..3 is a broken store: stop with a report the fuzzer keeps.
inline void requireShades(const PictureStore& store) {
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 0; y < PictureStore::rows; ++y)
                if (store.cell(x, y, z) > 3) {
                    std::fprintf(stderr, "cell %d,%d,%d holds %d\n", x, y, z, store.cell(x, y, z));
                    std::abort();
                }
}

inline void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

}  // namespace qv::fuzz
