#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "batch/svg_elements.h"

namespace qv::tool {

// An SVG's text, checked before it is drawn, for quenvard-tool (librsvg) and the page (the
// browser) alike: its size, its elements (not what comments or CDATA hold), the elements its <use>
// references draw, and the pictures embedded in it as data URIs (PNG, JPEG, GIF, WebP and SVG,
// whose pixels are held whole; an SVG inside is counted with the one around it). Beyond the limits,
// and for an embedded picture of another kind, an input error naming the file.
constexpr long long maxSvgBytes = 16 << 20;  // unpacked

struct SvgCounts {
    // Elements drawn into a canvas of their own, the size of the whole picture: those with
    // an opacity, a filter or a mask.
    long long layered = 0;
    long long elements = 0;
};
// `gunzip` unpacks gzipped embedded pictures; without it they are left as they are. `reader`
// finds the elements: libxml2's in quenvard-tool, `scanSvgElements` in the page.
using Gunzip = std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)>;
SvgCounts checkSvgText(const std::string& name, const std::vector<uint8_t>& text,
                       const Gunzip& gunzip, const SvgReader& reader);

}  // namespace qv::tool
