#pragma once
#include <string>

namespace qv {

// A file name split at the last "/", "\" or ":" into folder and name, and the name at its
// first dot into base name and extension (the extension cut to four characters with the dot).
struct SplitPath {
    std::string folder;
    std::string base;
    std::string extension;
};

SplitPath splitPath(const std::string& name);
std::string upperCase(std::string text);
bool equalsIgnoringCase(const std::string& a, const std::string& b);
bool containsIgnoringCase(const std::string& text, const std::string& part);
// Orders names alphabetically ignoring case, then by their bytes, so the order is stable.
bool lessIgnoringCase(const std::string& a, const std::string& b);

}  // namespace qv
