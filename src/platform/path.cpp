#include "platform/path.h"

#include <algorithm>

namespace qv {
namespace {
const char* const separators = "/\\:";

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Where the extension of the last path component starts, or npos.
size_t extensionStart(const std::string& name) {
    size_t dot = name.rfind('.');
    size_t cut = name.find_last_of(separators);
    if (dot == std::string::npos || (cut != std::string::npos && cut > dot))
        return std::string::npos;
    return dot;
}
}  // namespace

std::string extensionOf(const std::string& name) {
    size_t at = extensionStart(name);
    return at == std::string::npos ? std::string() : name.substr(at);
}

bool hasExtension(const std::string& name, const std::string& extension) {
    // Compared in place: the picker tests every name of the folder for every entry it shows.
    size_t at = extensionStart(name);
    if (at == std::string::npos || name.size() - at != extension.size()) return false;
    for (size_t k = 0; k < extension.size(); ++k)
        if (upper(name[at + k]) != upper(extension[k])) return false;
    return true;
}

std::string upperCase(std::string text) {
    for (char& c : text) c = upper(c);
    return text;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && upperCase(a) == upperCase(b);
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    // Compared in place: sorting a large folder must not copy every name twice a comparison.
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(upper(a[i]));
        auto cb = static_cast<unsigned char>(upper(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace qv
