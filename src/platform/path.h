#pragma once
#include <string>

namespace qv {

// A file name split at the last "/", "\" or ":" into folder and name, and the name at its
// last dot into base name and extension (with the dot; empty when the name has no dot).
struct SplitPath {
    std::string folder;
    std::string base;
    std::string extension;
};

SplitPath splitPath(const std::string& name);
// The extension of the last path component: from its last dot on (".FLM"), or "".
std::string extensionOf(const std::string& name);
// Whether the extension of the name is `extension` (".FLM"), ignoring letter case.
bool hasExtension(const std::string& name, const std::string& extension);
std::string upperCase(std::string text);
bool equalsIgnoringCase(const std::string& a, const std::string& b);
bool containsIgnoringCase(const std::string& text, const std::string& part);
// Orders names alphabetically ignoring case, then by their bytes, so the order is stable.
bool lessIgnoringCase(const std::string& a, const std::string& b);

}  // namespace qv
