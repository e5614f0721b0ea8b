#pragma once
#include <string>

#include "model/store_layout.h"
#include "platform/file_system.h"

namespace qv {

// Writes the whole store to the file `name`, one plane at a time.
void saveStoreFile(const PictureStore& store, FileSystem& files, const std::string& name);

// What keeps a file from being a logo or film file.
enum class StoreFileFault {
    none,
    tooShort,  // fewer than 8192 bytes
    picture,   // it starts as a picture does (PNG, JPEG, GIF, WebP, TIFF, BMP, AVIF, SVG)
};
// Reads an open logo or film file into the whole store: its first 8192 bytes, the rest unread.
// A file that is none leaves the store as it was. Closes the file.
StoreFileFault loadStoreFile(PictureStore& store, InputFile& file);

}  // namespace qv
