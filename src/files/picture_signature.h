#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// An SVG names its root element this early.
constexpr size_t svgSniffBytes = 1024;

// The picture format the first bytes show ("PNG", "JPEG", "GIF", "WebP", "TIFF", "SVG", "BMP",
// "AVIF"), or "" for none of them.
std::string pictureFormatOf(const uint8_t* bytes, size_t size);

}  // namespace qv
