#include "files/store_file.h"

#include <array>
#include <cstdint>

namespace qv {
void saveStoreFile(const PictureStore& store, FileSystem& files, const std::string& name) {
    OutputFile file = files.create(name);
    std::array<uint8_t, planeFileBytes> plane{};
    for (int z = 0; z < PictureStore::planes; ++z) {
        packPlane(store, z, plane.data());
        file.write(plane.data(), plane.size());
    }
    file.close();
}

void loadStoreFile(PictureStore& store, InputFile& file) {
    // A short file fails before any plane changes, so the backup written on the way out
    // holds the picture as it was.
    long long left = file.remaining();
    if (left >= 0 && left < storeFileSize)
        throw FileError{fileErrors::readPastEnd, "read " + file.name()};
    std::array<uint8_t, planeFileBytes> plane{};
    for (int z = 0; z < PictureStore::planes; ++z) {
        file.read(plane.data(), plane.size());
        unpackPlane(plane.data(), z, store);
    }
    file.close();
}

}  // namespace qv
