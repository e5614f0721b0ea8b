#pragma once
#include <string>

#include "app/file_names.h"
#include "eprom/slot_table.h"
#include "picture/editor.h"

namespace qv {

// Writes the image of `pairCount` sections to `outputName` from the slots' files. Shows
// each source name on the message line, and binds it to the logo/film file. A missing or
// short source file raises FileError.
void writeEpromImage(Editor& editor, FileNames& names, const SlotTable& slots, int pairCount,
                     const std::string& outputName);

// Command "e": asks for the EPROM type, the slot files and the output name, then writes the
// image.
void buildEpromImage(Editor& editor, FileNames& names, SlotTable& slots);

}  // namespace qv
