#pragma once
#include <string>

#include "platform/file_system.h"

namespace qv::tool {

// The bytes libtiff decodes at once for the first page of a TIFF file: a compressed strip or a
// tile is decoded whole (an uncompressed strip is read a row at a time). 0 when the file does
// not tell. The file is left at its start.
long long tiffPieceBytes(const std::string& name, InputFile& file);

}  // namespace qv::tool
