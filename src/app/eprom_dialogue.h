#pragma once
#include <string>

#include "app/file_names.h"
#include "eprom/section_files.h"
#include "picture/editor.h"

namespace qv {

// Writes the image of `sectionCount` sections to `outputName` from the sections' files. Shows
// each source name on the message line, and binds it to the logo/film file. A source file
// that cannot be opened or is shorter than 8192 bytes is said so on the message line for a
// while, and nothing is written; returns whether the image was written.
bool writeEpromImage(Editor& editor, FileNames& names, const SectionFiles& sectionFiles,
                     int sectionCount, const std::string& outputName);

// Command "e": asks for the EPROM type, the section files and the output name, then writes the
// image. Esc at any of its prompts cancels it.
void buildEpromImage(Editor& editor, FileNames& names, SectionFiles& sectionFiles);

}  // namespace qv
