#pragma once
#include <string>

namespace qv {

// Makes the folder of `path` the current folder and returns the file's name within it. When
// the folder cannot be entered, sets `error` to its number and stays where it was.
std::string enterFolderOf(const std::string& path, int& error);

}  // namespace qv
