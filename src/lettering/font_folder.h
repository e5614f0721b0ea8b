#pragma once
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qv {

// The folder of the font sets, ending in "/": "char" in the current folder in any letter
// case, else the one installed with the program (beside it, or in ../share/quenvard).
std::string fontFolder();

// Base names of the font sets of the folder, found by their ".FN1" files in any letter case,
// in the order of the file listing.
std::vector<std::string> fontSetNames(const FileSystem& files);

}  // namespace qv
