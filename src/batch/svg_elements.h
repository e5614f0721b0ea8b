#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv::tool {

// An SVG's elements as a drawing program reads them: comments, CDATA, processing instructions
// and the doctype hold none.
struct SvgElement {
    std::string name;  // without its namespace prefix
    std::vector<std::pair<std::string, std::string>> attributes;
    size_t last = 0;  // the last element inside it (itself when it has none)
};

struct SvgElements {
    std::vector<SvgElement> elements;  // in document order
    std::vector<std::string> texts;    // character data and CDATA: style sheets, scripts
};

// Reads at most `maxElements` + 1 elements (one more tells the reader stopped there). A text
// that is not well formed gives what stands before the fault: the drawing fails there too.
using SvgReader =
    std::function<SvgElements(const std::vector<uint8_t>& text, long long maxElements)>;

// The page's reader, where libxml2 is not built: a scanner of the same rules.
SvgElements scanSvgElements(const std::vector<uint8_t>& text, long long maxElements);

}  // namespace qv::tool
