#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace qv::tool {

// What librsvg would take of an SVG (or gzipped SVG) picture, checked before it draws it
// (`checkSvgText`, on the text unpacked): its size unpacked, its elements, the elements its
// references draw, and the pictures embedded in it as data URIs (PNG, JPEG, GIF,
// WebP and SVG, whose pixels gdk-pixbuf holds whole; an SVG inside is counted with the one
// around it). Beyond the limits, and for an embedded picture of another kind, an input error
// naming the file: librsvg neither fails nor tells when the memory runs out, it aborts.
struct SvgText {
    std::vector<uint8_t> text;  // unpacked
    // Elements that librsvg draws into a canvas of their own, the size of the whole picture:
    // those with an opacity, a filter or a mask.
    long long layered = 0;
    long long elements = 0;
};
SvgText checkSvg(const std::string& name, InputFile& file);

}  // namespace qv::tool
