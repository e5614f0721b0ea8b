#pragma once
#include <array>
#include <cstdint>

#include "model/picture_store.h"

namespace qv {

// The logo generator's memory layout: four planes of 2048 bytes, two bits a cell. Logo and
// film files, the session history and the EPROM sections all hold the store this way.
constexpr int storeFileSize = 8192;
constexpr int planeFileBytes = storeFileSize / PictureStore::planes;
using StoreBytes = std::array<uint8_t, storeFileSize>;

// One plane of the store to or from planeFileBytes bytes.
void packPlane(const PictureStore& store, int plane, uint8_t* buffer);
void unpackPlane(const uint8_t* buffer, int plane, PictureStore& store);
// The whole store to or from storeFileSize bytes; the first form writes in place, for the
// crash path, which has little stack.
void packStore(const PictureStore& store, uint8_t* bytes);
StoreBytes packStore(const PictureStore& store);
void unpackStore(const uint8_t* bytes, PictureStore& store);
// Byte offset and shift of a cell inside a store file.
int storeFileOffset(int x, int y, int z);
int storeFileShift(int x);

}  // namespace qv
