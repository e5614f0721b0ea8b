#pragma once
#include <ostream>
#include <string>

#include "eprom/image_reader.h"
#include "eprom/image_unpack.h"

namespace qv::tool {

// The image file (or standard input for "-"), read as readEpromImage reads it; its faults
// are input errors naming the file. `type` is the chip the user named, "" for none.
EpromReadout readImageFile(const std::string& path, const std::string& type);
// The same from an input already opened, named by `path` in messages and for its format.
EpromReadout readImageInput(const ImageInput& input, const std::string& path,
                            const std::string& type);

struct UnpackArgs {
    std::string image, folder = ".", type, names;
    bool force = false;
};
// Writes each section's logo and film file and the manifest into the folder (made if need
// be), and says what it wrote. Nothing is written when the image or a name is refused, no
// file or link is replaced without `force`, and the files are written all or none
// (writeUnpacked).
void runUnpack(const UnpackArgs& args, std::ostream& out);
// What runUnpack writes, each file's name (in the folder) and bytes, and what it says; checked
// as runUnpack checks it, nothing written.
struct UnpackResult {
    std::vector<UnpackedFile> files;
    std::string report;
};
UnpackResult prepareUnpack(const UnpackArgs& args);

}  // namespace qv::tool
