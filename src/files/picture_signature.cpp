/*
 * Names a picture format by comparing a file's first bytes with fixed signatures, each test first
 * checking that the buffer is long enough, with a search for SVG text as the last resort.
 */
#include "files/picture_signature.h"

#include <algorithm>
#include <string_view>

namespace qv {

using namespace std::string_view_literals;

std::string pictureFormatOf(const uint8_t* bytes, size_t size) {
    auto starts = [&](size_t at, std::string_view text) {
        return size >= at + text.size() &&
               std::equal(text.begin(), text.end(), bytes + at,
                          [](char c, uint8_t b) { return static_cast<uint8_t>(c) == b; });
    };
    if (starts(0, "\x89PNG\r\n\x1a\n")) return "PNG";
    if (starts(0, "\xff\xd8\xff")) return "JPEG";
    if (starts(0, "GIF87a") || starts(0, "GIF89a")) return "GIF";
    if (starts(0, "RIFF") && starts(8, "WEBP")) return "WebP";
    // The sv suffix keeps all four characters of the second mark; as a plain literal it would end
    // at its zero byte, and whatever starts with "MM" would pass as TIFF.
    if (starts(0, "II*") || starts(0, "MM\0*"sv)) return "TIFF";
    if (starts(0, "BM")) return "BMP";
    if (starts(4, "ftypavif") || starts(4, "ftypavis")) return "AVIF";
    std::string_view text(reinterpret_cast<const char*>(bytes), std::min(size, svgSniffBytes));
    if (text.find("<svg") != std::string_view::npos) return "SVG";
    return "";
}

}  // namespace qv
