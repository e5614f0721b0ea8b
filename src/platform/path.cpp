#include "platform/path.h"

#include <algorithm>

namespace qv {
namespace {
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
}  // namespace

SplitPath splitPath(const std::string& name) {
    SplitPath parts;
    size_t cut = name.find_last_of("/\\:");
    size_t start = cut == std::string::npos ? 0 : cut + 1;
    parts.folder = name.substr(0, start);
    std::string last = name.substr(start);
    size_t dot = last.find('.');
    if (dot == std::string::npos) {
        parts.base = last;
    } else {
        parts.base = last.substr(0, dot);
        parts.extension = last.substr(dot, 4);
    }
    return parts;
}

std::string upperCase(std::string text) {
    for (char& c : text) c = upper(c);
    return text;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && upperCase(a) == upperCase(b);
}

bool containsIgnoringCase(const std::string& text, const std::string& part) {
    return upperCase(text).find(upperCase(part)) != std::string::npos;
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
