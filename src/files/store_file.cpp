#include "files/store_file.h"

namespace qv {
namespace {
constexpr int planeBytes = transferBufferSize;
}

int storeFileOffset(int x, int y, int z) {
    return 2048 * z + 256 * (x / 32) + 64 * (y / 8) + 8 * ((x % 32) / 4) + (y % 8);
}

int storeFileShift(int x) {
    return 6 - 2 * (x % 4);
}

void packPlane(const PictureStore& store, int plane, uint8_t* buffer) {
    for (int b = 0; b < planeBytes; ++b) {
        int y = 8 * ((b / 64) % 4) + b % 8;
        int x = 32 * (b / 256) + 4 * ((b / 8) % 8);
        buffer[b] =
            static_cast<uint8_t>(store.cell(x, y, plane) << 6 | store.cell(x + 1, y, plane) << 4 |
                                 store.cell(x + 2, y, plane) << 2 | store.cell(x + 3, y, plane));
    }
}

void unpackPlane(const uint8_t* buffer, int plane, PictureStore& store) {
    for (int b = 0; b < planeBytes; ++b) {
        int y = 8 * ((b / 64) % 4) + b % 8;
        int x = 32 * (b / 256) + 4 * ((b / 8) % 8);
        for (int k = 0; k < 4; ++k)
            store.setCell(x + k, y, plane, static_cast<uint8_t>((buffer[b] >> (6 - 2 * k)) & 3));
    }
}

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
