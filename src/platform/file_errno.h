#pragma once
#include <string>

namespace qv {

// The error number of a failed open or create of `path`: a missing file is error 2, a missing
// or vanished folder on the way to it error 3, the rest as errorNumberOf.
int pathErrorNumber(int err, const std::string& path);

// The folder part of a path, with its last "/"; "" for a name in the current folder.
std::string folderOf(const std::string& path);

}  // namespace qv
