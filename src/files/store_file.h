#pragma once
#include <cstdint>

#include "picture/editor.h"

namespace qv {

constexpr int storeFileSize = 8192;

// A plane of the store, two bits a cell, in the logo generator's memory layout.
void packPlane(const PictureStore& store, int plane, uint8_t* buffer);
void unpackPlane(const uint8_t* buffer, int plane, PictureStore& store);
// Byte offset and shift of a cell inside a store file.
int storeFileOffset(int x, int y, int z);
int storeFileShift(int x);

// Writes the whole store to the file the logo/film file is bound to, one plane at a time
// through the transfer buffer.
void saveStoreFile(Editor& editor);
// Reads 8192 bytes from an open file into the whole store.
void loadStoreFile(Editor& editor, InputFile& file);

}  // namespace qv
