#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture_store.h"
#include "tool/dither.h"

namespace qv::tool {

struct ImportOptions {
    int logo = 0;
    bool film = false;  // cut the picture into 64-column frames, in reading order
    bool row0 = false;  // the picture's top row is store row 0 instead of row 1
    Dither dither = Dither::none;
};

// A PNG or a 4-bit BMP into the store. Returns what was taken and what was clipped, one line
// each. A picture that cannot be read is an input error naming the byte and the reason.
std::vector<std::string> importPicture(const std::string& name, const std::vector<uint8_t>& bytes,
                                       const ImportOptions& options, PictureStore& store);

}  // namespace qv::tool
