#include "files/store_file.h"

namespace qv {
namespace {
constexpr int planeBytes = transferBufferSize;
static_assert(planeBytes == planeFileBytes);
}  // namespace

void saveStoreFile(Editor& editor) {
    OutputFile file = editor.files.create(editor.storeFileName);
    for (int z = 0; z < PictureStore::planes; ++z) {
        packPlane(editor.store, z, editor.transferBuffer.data());
        file.write(editor.transferBuffer.data(), planeBytes);
    }
    file.close();
}

void loadStoreFile(Editor& editor, InputFile& file) {
    // A short file fails before any plane changes, so the backup written on the way out
    // holds the picture as it was.
    long long left = file.remaining();
    if (left >= 0 && left < storeFileSize)
        throw FileError{fileErrors::readPastEnd, "read " + file.name()};
    for (int z = 0; z < PictureStore::planes; ++z) {
        file.read(editor.transferBuffer.data(), planeBytes);
        unpackPlane(editor.transferBuffer.data(), z, editor.store);
    }
    file.close();
}

}  // namespace qv
