#pragma once
#include <string>

namespace qv {

// The extension of the last path component (after the last "/", "\" or ":"): from its last
// dot on (".FLM"), or "" when it has no dot.
std::string extensionOf(const std::string& name);
// Whether the extension of the name is `extension` (".FLM"), ignoring letter case.
bool hasExtension(const std::string& name, const std::string& extension);

std::string upperCase(std::string text);
bool equalsIgnoringCase(const std::string& a, const std::string& b);
// Orders names alphabetically ignoring case, then by their bytes, so the order is stable.
bool lessIgnoringCase(const std::string& a, const std::string& b);

}  // namespace qv
