// Loading a logo or film file of any content and length: a short file is a read error that
// leaves the store as it was; otherwise the store is the unpacked first 8192 bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "files/store_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    static fuzz::FuzzEditor* fe = new fuzz::FuzzEditor;
    Editor& editor = fe->editor;
    fuzz::fillPattern(editor.store);
    const PictureStore before = editor.store;
    std::string path = fuzz::writeScratch("INPUT.LGO", data, size);
    bool failed = false;
    try {
        InputFile file = editor.files.open(path);
        loadStoreFile(editor, file);
    } catch (const FileError& error) {
        failed = true;
        fuzz::require(error.code == fileErrors::readPastEnd, "short file not error 100");
    }
    fuzz::requireShades(editor.store);
    fuzz::require(failed == (size < storeFileSize), "short file loaded or full file refused");
    if (failed) {
        fuzz::require(std::memcmp(&before, &editor.store, sizeof before) == 0,
                      "failed load changed the store");
        return 0;
    }
    // Packing the loaded store gives back the file's first 8192 bytes.
    std::array<uint8_t, transferBufferSize> plane{};
    for (int z = 0; z < PictureStore::planes; ++z) {
        packPlane(editor.store, z, plane.data());
        fuzz::require(std::memcmp(plane.data(), data + transferBufferSize * z, plane.size()) == 0,
                      "load and pack disagree");
    }
    return 0;
}
