#include "files/store_file.h"

#include <array>
#include <cstdint>

#include "files/picture_signature.h"

namespace qv {
namespace {

// The info header sizes that BMP writers use; with "BM" before one of them a file is a BMP.
// A store's first bytes could spell "BM" alone.
bool bmpInfoHeader(const StoreBytes& bytes) {
    constexpr int sizeAt = 14;
    const int size = bytes[sizeAt] | bytes[sizeAt + 1] << 8;
    if (bytes[sizeAt + 2] != 0 || bytes[sizeAt + 3] != 0) return false;
    for (int known : {12, 16, 40, 52, 56, 64, 108, 124})
        if (size == known) return true;
    return false;
}

// An SVG that is text from its first byte: an XML declaration, a comment or the element itself
// (after a byte-order mark or blanks), not "<svg" somewhere inside a store's bytes.
bool svgText(const StoreBytes& bytes) {
    size_t at = 0;
    if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) at = 3;
    while (at < bytes.size() &&
           (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n'))
        ++at;
    return at < bytes.size() && bytes[at] == '<';
}

bool looksLikePicture(const StoreBytes& bytes) {
    const std::string format = pictureFormatOf(bytes.data(), bytes.size());
    if (format == "BMP") return bmpInfoHeader(bytes);
    if (format == "SVG") return svgText(bytes);
    return !format.empty();
}

}  // namespace

void saveStoreFile(const PictureStore& store, FileSystem& files, const std::string& name) {
    OutputFile file = files.create(name);
    std::array<uint8_t, planeFileBytes> plane{};
    for (int z = 0; z < PictureStore::planes; ++z) {
        packPlane(store, z, plane.data());
        file.write(plane.data(), plane.size());
    }
    file.close();
}

StoreFileFault loadStoreFile(PictureStore& store, InputFile& file) {
    // The whole file is looked at before any plane changes.
    StoreBytes bytes{};
    size_t used = file.readUpTo(bytes.data(), bytes.size());
    file.close();
    if (used < bytes.size()) return StoreFileFault::tooShort;
    if (looksLikePicture(bytes)) return StoreFileFault::picture;
    unpackStore(bytes.data(), store);
    return StoreFileFault::none;
}

}  // namespace qv
