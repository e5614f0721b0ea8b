/*
 * Splits a name such as "IMAGE.BIN:3F" into the image file, the section and the half that is
 * meant. The extension table decides what counts as an image name, and the section parser applies
 * the same test to the part before the last colon.
 */
#include "eprom/image_name.h"

#include <algorithm>

namespace qv {
namespace {

struct ImageExtension {
    const char* extension;
    ImageFormat format;
};
constexpr ImageExtension imageExtensions[] = {
    {".BIN", ImageFormat::binary},    {".HEX", ImageFormat::intelHex},
    {".IHX", ImageFormat::intelHex},  {".S19", ImageFormat::sRecords},
    {".S28", ImageFormat::sRecords},  {".S37", ImageFormat::sRecords},
    {".SREC", ImageFormat::sRecords}, {".MOT", ImageFormat::sRecords},
};

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    // Only ASCII letters are folded, whatever the locale.
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

std::optional<ImageFormat> formatNamed(const std::string& name) {
    // Only the part after the last slash counts, so a dot in a directory's name is no extension.
    size_t slash = name.find_last_of('/');
    std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    size_t dot = last.find_last_of('.');
    if (dot == std::string::npos) return std::nullopt;
    for (const ImageExtension& e : imageExtensions)
        if (equalsIgnoringCase(last.substr(dot), e.extension)) return e.format;
    return std::nullopt;
}

bool isImageName(const std::string& name) {
    return formatNamed(name).has_value();
}

std::optional<ImageSection> imageSectionOf(const std::string& name) {
    // The whole name is tried first, so a colon earlier in an image's path does not split it.
    if (isImageName(name)) return ImageSection{name, 1, false, false};
    size_t colon = name.find_last_of(':');
    if (colon == std::string::npos || !isImageName(name.substr(0, colon))) return std::nullopt;
    std::string part = name.substr(colon + 1);
    size_t digits = 0;
    while (digits < part.size() && part[digits] >= '0' && part[digits] <= '9') ++digits;
    // For "ROM.HEX:3F" the part is "3F": one digit, then the rest "F", which gives section 3 and
    // its film.
    std::string rest = part.substr(digits);
    // "F" is short for ".FLM", for the 15 characters the picker takes.
    bool film = equalsIgnoringCase(rest, ".FLM") || equalsIgnoringCase(rest, "F");
    // One or two digits are required, so std::stoi below can neither throw nor overflow.
    if (digits == 0 || digits > 2 || !(rest.empty() || film || equalsIgnoringCase(rest, ".LGO")))
        return std::nullopt;
    return ImageSection{name.substr(0, colon), std::stoi(part.substr(0, digits)), film, true};
}

}  // namespace qv
