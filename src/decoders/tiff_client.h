#pragma once
#include <tiffio.h>

#include <string>

#include "platform/file_system.h"

namespace qv::tool {

// An open file as libtiff reads it, a piece at a time.
struct TiffClient {
    InputFile& file;
    long long position = 0;
    long long size = 0;
};

// libtiff's view of the file from its start; null where it is no TIFF.
TIFF* openTiff(const std::string& name, TiffClient& client);

}  // namespace qv::tool
