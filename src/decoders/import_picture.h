#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "batch/import_options.h"
#include "model/picture_store.h"
#include "platform/file_system.h"

namespace qv::tool {

// A picture into the store: a 4-bit BMP without picture options exactly as the editor's "L"
// imports it, any other picture through libvips. Returns what was taken and what was clipped,
// one line each. A picture that cannot be read is an input error naming the file and the reason.
// The file is read in place, a piece at a time; it must be able to seek.
std::vector<std::string> importPicture(const std::string& name, InputFile& file,
                                       const ImportOptions& options, PictureStore& store);
std::vector<std::string> importPicture(const std::string& name, const std::vector<uint8_t>& bytes,
                                       const ImportOptions& options, PictureStore& store);

}  // namespace qv::tool
