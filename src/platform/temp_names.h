#pragma once
#include <string>

namespace qv {

constexpr const char* tempFilePrefix = ".quenvard-";

// Hidden names of files being written, ".quenvard-PID-XXXXXX" in the folder of the file they
// become. One whose process is gone was left by a save killed before its rename.

// With "XXXXXX" at the end, for mkostemp.
std::string tempNamePattern(const std::string& folder);
// The pattern with a random ending.
std::string randomTempName(const std::string& folder);
// Removes the folder's temporary files whose process no longer runs.
void removeLeftTempFiles(const std::string& folder);

}  // namespace qv
