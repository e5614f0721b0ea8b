#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/picture_store.h"
#include "platform/file_system.h"
#include "tool/dither.h"
#include "tool/picture_placement.h"

namespace qv::tool {

struct ImportOptions {
    int logo = 0;
    bool film = false;  // cut the picture into 64-column frames, in reading order
    bool row0 = false;  // the picture's top row is store row 0 instead of row 1
    Dither dither = Dither::none;
    Fit fit = Fit::clip;
    bool invert = false;   // light and dark swapped before the shades are chosen
    bool opaque = false;   // no shade 0 where the picture is opaque
    bool stretch = false;  // the picture's greys stretched to the full range
};

// A picture into the store: a 4-bit BMP without picture options exactly as the editor's "L"
// imports it, any other picture through libvips. Returns what was taken and what was clipped,
// one line each. A picture that cannot be read is an input error naming the file and the reason.
// The file is read in place, a piece at a time; it must be able to seek.
std::vector<std::string> importPicture(const std::string& name, InputFile& file,
                                       const ImportOptions& options, PictureStore& store);
std::vector<std::string> importPicture(const std::string& name, const std::vector<uint8_t>& bytes,
                                       const ImportOptions& options, PictureStore& store);

}  // namespace qv::tool
