#pragma once
#include <optional>
#include <string>

#include "eprom/image_reader.h"

namespace qv {

// Whether the name is an EPROM image's by its last dot: .BIN, .HEX, .IHX, .S19, .S28, .S37,
// .SREC or .MOT, in any letter case.
bool isImageName(const std::string& name);
// The format such a name says; null for any other name.
std::optional<ImageFormat> formatNamed(const std::string& name);

// One half of one section of an image file, as the editor's command line and its "l" name
// it: "IMAGE.BIN" (section 1's logos), "IMAGE.BIN:3" or "IMAGE.BIN:3.LGO" (section 3's
// logos), "IMAGE.HEX:3.FLM" or "IMAGE.HEX:3F" (its film).
struct ImageSection {
    std::string image;
    int section = 1;  // from 1
    bool film = false;
    bool named = false;  // the name gave the section
};
// Null for a name that is not an image's.
std::optional<ImageSection> imageSectionOf(const std::string& name);

}  // namespace qv
