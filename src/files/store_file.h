#pragma once
#include <string>

#include "model/store_layout.h"
#include "platform/file_system.h"

namespace qv {

// Writes the whole store to the file `name`, one plane at a time.
void saveStoreFile(const PictureStore& store, FileSystem& files, const std::string& name);
// Reads 8192 bytes from an open file into the whole store.
void loadStoreFile(PictureStore& store, InputFile& file);

}  // namespace qv
