// Loading a logo or film file of any content and length: a short file, or one that starts as
// a picture does, is refused and leaves the store as it was; otherwise the store is the
// unpacked first 8192 bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "files/picture_signature.h"
#include "files/store_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    static FileSystem* files = new FileSystem;
    static PictureStore* store = new PictureStore;
    fuzz::fillPattern(*store);
    const PictureStore before = *store;
    std::string path = fuzz::writeScratch("INPUT.LGO", data, size);
    InputFile file = files->open(path);
    const StoreFileFault fault = loadStoreFile(*store, file);
    fuzz::requireShades(*store);
    fuzz::require((fault == StoreFileFault::tooShort) == (size < storeFileSize),
                  "short file loaded or full file refused as short");
    if (fault == StoreFileFault::picture)
        fuzz::require(!pictureFormatOf(data, size).empty(), "no picture refused as one");
    if (fault != StoreFileFault::none) {
        fuzz::require(std::memcmp(&before, store, sizeof before) == 0,
                      "refused load changed the store");
        return 0;
    }
    // Packing the loaded store gives back the file's first 8192 bytes.
    StoreBytes packed = packStore(*store);
    fuzz::require(std::memcmp(packed.data(), data, packed.size()) == 0, "load and pack disagree");
    return 0;
}
