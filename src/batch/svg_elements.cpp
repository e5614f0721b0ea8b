// The page's SVG reader: the browser's build has no libxml2, which quenvard-tool reads with.
#include "batch/svg_elements.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace qv::tool {
namespace {

using Bytes = std::vector<uint8_t>;

// The length is tested first, so a prefix cut off by the text's end is no match and nothing past
// it is read.
bool startsWith(const Bytes& b, std::string_view prefix, size_t at) {
    return b.size() >= at + prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), b.begin() + static_cast<ptrdiff_t>(at),
                      [](char p, uint8_t c) { return static_cast<uint8_t>(p) == c; });
}

bool nameChar(uint8_t c) {
    // Bytes from 0x80 up belong to UTF-8's longer characters; taking them all keeps a name outside
    // ASCII in one piece.
    return std::isalnum(c) != 0 || c == '_' || c == ':' || c == '-' || c == '.' || c >= 0x80;
}

std::string textOf(const Bytes& text, size_t from, size_t to) {
    return {text.begin() + static_cast<ptrdiff_t>(from), text.begin() + static_cast<ptrdiff_t>(to)};
}

}  // namespace

SvgElements scanSvgElements(const Bytes& text, long long maxElements) {
    SvgElements out;
    // Indices of the elements not yet closed, the innermost last. Indices stay good when the
    // growing vector moves its elements.
    std::vector<size_t> open;
    // Where `end` ends, from `from` on; the text's end if it does not.
    auto skipTo = [&](size_t from, std::string_view end) {
        auto at =
            std::search(text.begin() + static_cast<ptrdiff_t>(from), text.end(), end.begin(),
                        end.end(), [](uint8_t c, char e) { return c == static_cast<uint8_t>(e); });
        return at == text.end() ? text.size() : static_cast<size_t>(at - text.begin()) + end.size();
    };
    auto close = [&] {
        // The newest element is the last one inside the element being closed. For a g holding a
        // and b, elements 0, 1 and 2, the end tag of g sets its last to 2.
        out.elements[open.back()].last = out.elements.size() - 1;
        open.pop_back();
    };
    size_t i = 0;
    while (i < text.size() && static_cast<long long>(out.elements.size()) <= maxElements) {
        if (text[i] != '<') {
            size_t end = i;
            while (end < text.size() && text[end] != '<') ++end;
            if (!open.empty()) out.texts.push_back(textOf(text, i, end));
            i = end;
        } else if (startsWith(text, "<!--", i)) {
            // The search starts past the opening, so that its own hyphens cannot serve as part of
            // the end.
            i = skipTo(i + 4, "-->");
        } else if (startsWith(text, "<![CDATA[", i)) {
            size_t end = skipTo(i + 9, "]]>");
            // Taking three bytes off leaves out the end mark; the max keeps the range from running
            // backwards where an unclosed section stops within three bytes.
            out.texts.push_back(textOf(text, i + 9, std::max(i + 9, end - 3)));
            i = end;
        } else if (startsWith(text, "<!DOCTYPE", i)) {
            // Its internal subset, in brackets, may hold any markup.
            size_t bracket = skipTo(i, "["), gt = skipTo(i, ">");
            // A bracket before the first > opens a subset, whose own > signs must not end the
            // doctype. Without one, the first > ends it.
            i = bracket < gt ? skipTo(skipTo(bracket, "]"), ">") : gt;
        } else if (startsWith(text, "<?", i)) {
            i = skipTo(i, "?>");
        } else if (startsWith(text, "<!", i)) {
            // Tested after the longer forms that begin alike, as those may hold a > of their own.
            i = skipTo(i, ">");
        } else if (startsWith(text, "</", i)) {
            if (!open.empty()) close();
            i = skipTo(i, ">");
        } else {
            size_t at = i + 1;
            while (at < text.size() && nameChar(text[at])) ++at;
            // The elements read so far are kept, and those still open are closed after the loop.
            if (at == i + 1) break;  // a "<" that starts no tag: not well formed
            std::string tag = textOf(text, i + 1, at);
            SvgElement e;
            e.name = tag.substr(tag.find(':') == std::string::npos ? 0 : tag.find(':') + 1);
            bool empty = false;
            while (at < text.size() && text[at] != '>') {
                if (text[at] == '/') {
                    empty = true;
                    ++at;
                    continue;
                }
                if (!nameChar(text[at])) {
                    ++at;
                    continue;
                }
                size_t nameStart = at;
                while (at < text.size() && nameChar(text[at])) ++at;
                std::string attribute = textOf(text, nameStart, at);
                while (at < text.size() && std::isspace(text[at]) != 0) ++at;
                if (at >= text.size() || text[at] != '=') continue;
                ++at;
                while (at < text.size() && std::isspace(text[at]) != 0) ++at;
                if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) continue;
                uint8_t quote = text[at++];
                size_t valueStart = at;
                while (at < text.size() && text[at] != quote) ++at;
                e.attributes.emplace_back(attribute, textOf(text, valueStart, at));
                ++at;
                // Only a slash after the last quoted value makes the element empty, so an earlier
                // one is forgotten here.
                empty = false;
            }
            i = at + 1;
            // Its own index, since the push comes next; close() raises it when elements follow
            // inside.
            e.last = out.elements.size();
            out.elements.push_back(std::move(e));
            if (!empty) open.push_back(out.elements.size() - 1);
        }
    }
    while (!open.empty()) close();
    return out;
}

}  // namespace qv::tool
