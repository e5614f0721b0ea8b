#pragma once
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qv {

// The folder of the font sets, ending in "/": "char" in the current folder in any letter
// case, else the one installed with the program in `programFolder` (beside it, or in
// ../share/quenvard).
std::string fontFolder(const std::string& programFolder);
// A path that starts with the folder "char/" (any letter case) with that part replaced by the
// font folder above, so that "char/FIXRUND" names the set the editor would use; any other
// path as it is.
std::string inFontFolder(const std::string& path, const std::string& programFolder);

// The file a font-set path names: the path itself if it exists, else the file of its folder
// with the same base name and the extension in another letter case, so that the sets "TEST"
// and "test" stay apart; else the one file that matches the whole name ignoring case.
std::string withExtensionCase(const FileSystem& files, const std::string& path);
// That file for a font file name (base name and extension) of the font folder.
std::string fontFile(const FileSystem& files, const std::string& programFolder,
                     const std::string& fileName);

// Base names of the font sets of the folder, found by their ".FN1" files in any letter case,
// in the order of the file listing.
std::vector<std::string> fontSetNames(const FileSystem& files, const std::string& programFolder);

}  // namespace qv
