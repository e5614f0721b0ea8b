// Importing a BMP of any content: the file is taken or refused (a file shorter than its header
// announces too); only rows 1..31 of plane `logo` ever change, and only when it is taken.
#include <cstddef>
#include <cstdint>

#include "files/bmp.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    static FileSystem* files = new FileSystem;
    static PictureStore* store = new PictureStore;
    // The last byte picks the plane, so that every logo is reached.
    const int logo = size > 0 ? data[size - 1] & 3 : 0;
    fuzz::fillPattern(*store);
    const PictureStore before = *store;
    std::string path = fuzz::writeScratch("INPUT.BMP", data, size);
    bool failed = false;
    try {
        InputFile file = files->open(path);
        failed = importBmp(*store, logo, file) != BmpImport::imported;
        fuzz::require(!file.isOpen(), "import left the file open");
    } catch (const FileError& error) {
        failed = true;
        fuzz::require(error.code == fileErrors::readPastEnd, "import failed with other than 100");
    }
    fuzz::requireShades(*store);
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 0; y < PictureStore::rows; ++y) {
                bool mayChange = !failed && z == logo && y >= 1;
                if (!mayChange)
                    fuzz::require(store->cell(x, y, z) == before.cell(x, y, z),
                                  "a cell outside the import changed");
            }
    return 0;
}
