#pragma once
#include <cstdint>

#include "model/store_layout.h"
#include "picture/editor.h"

namespace qv {

// Writes the whole store to the file the logo/film file is bound to, one plane at a time
// through the transfer buffer.
void saveStoreFile(Editor& editor);
// Reads 8192 bytes from an open file into the whole store.
void loadStoreFile(Editor& editor, InputFile& file);

}  // namespace qv
