#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "picture/picture_store.h"

namespace qv::tool {

// The reason a file operation failed, for an error number of the file layer.
std::string fileErrorReason(int code);

// The whole file; a failure is an input error naming the file and the reason.
std::vector<uint8_t> readInput(const std::string& path);
// Written to a temporary file beside it and renamed into place when complete.
void writeOutput(const std::string& path, std::span<const uint8_t> bytes);
// An output that is one of the inputs is refused before anything is read or written.
void checkNotAnInput(const std::string& output, const std::vector<std::string>& inputs);

// A logo or film file: its first 8192 bytes unpacked. Shorter files are refused with their size.
PictureStore storeFromBytes(const std::string& path, const std::vector<uint8_t>& bytes);
PictureStore readStoreFile(const std::string& path);
std::vector<uint8_t> storeBytes(const PictureStore& store);

}  // namespace qv::tool
