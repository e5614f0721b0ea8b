#pragma once
#include <string>

#include "lettering/lettering_state.h"
#include "platform/file_system.h"

namespace qv {

// Decodes record `record` of the font file `fileName` (base name and extension) of the font
// folder into the glyph buffer. A file that cannot be opened leaves the buffer as it was; a
// file too short for the record raises FileError.
void loadGlyph(const FileSystem& files, Lettering& lettering, const std::string& fileName,
               int record);

}  // namespace qv
