/*
 * Flattens an SVG text into its elements in document order, with their attributes, and a separate
 * list of its text pieces. One forward pass of libxml2's reader does it: a start tag appends an
 * element, and a stack of the indices still open lets the end tag set that element's `last`. The
 * elements inside element n are therefore those from n + 1 to its `last`.
 */
#include "decoders/svg_xml_reader.h"

#include <libxml/xmlreader.h>

#include <memory>
#include <string>

namespace qv::tool {
namespace {

std::string textOf(const xmlChar* s) {
    return s == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(s));
}

// The parser's complaints are librsvg's to make, when it draws.
void quiet(void*, const char*, xmlParserSeverities, xmlTextReaderLocatorPtr) {}

}  // namespace

SvgElements readSvgElements(const std::vector<uint8_t>& text, long long maxElements) {
    SvgElements out;
    // No network, no external DTD, entities left unexpanded: as librsvg loads it.
    std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)> reader(
        xmlReaderForMemory(
            reinterpret_cast<const char*>(text.data()), static_cast<int>(text.size()), nullptr,
            nullptr,
            XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeTextReader);
    if (!reader) return out;
    xmlTextReaderSetErrorHandler(reader.get(), quiet, nullptr);
    std::vector<size_t> open;
    // One element more than `maxElements` may be stored, which shows that the limit was passed. A
    // parse error also ends the loop, and what was read before it is kept.
    while (static_cast<long long>(out.elements.size()) <= maxElements &&
           xmlTextReaderRead(reader.get()) == 1) {
        switch (xmlTextReaderNodeType(reader.get())) {
            case XML_READER_TYPE_ELEMENT: {
                SvgElement e;
                e.name = textOf(xmlTextReaderConstLocalName(reader.get()));
                e.last = out.elements.size();
                // Asked before the walk over the attributes, as the reader must stand on the
                // element itself. An element like `<path/>` brings no end tag event, so it must
                // not go on the stack.
                bool empty = xmlTextReaderIsEmptyElement(reader.get()) == 1;
                while (xmlTextReaderMoveToNextAttribute(reader.get()) == 1)
                    e.attributes.emplace_back(textOf(xmlTextReaderConstName(reader.get())),
                                              textOf(xmlTextReaderConstValue(reader.get())));
                xmlTextReaderMoveToElement(reader.get());
                out.elements.push_back(std::move(e));
                if (!empty) open.push_back(out.elements.size() - 1);
                break;
            }
            case XML_READER_TYPE_END_ELEMENT:
                if (!open.empty()) {
                    // In `<svg><g><path/></g></svg>` the indices are 0, 1 and 2, and both end tags
                    // set `last` to 2.
                    out.elements[open.back()].last = out.elements.size() - 1;
                    open.pop_back();
                }
                break;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA:
                out.texts.push_back(textOf(xmlTextReaderConstValue(reader.get())));
                break;
            default:
                break;
        }
    }
    // Elements left open by a limit or a broken text reach to the last element read.
    for (size_t n : open) out.elements[n].last = out.elements.size() - 1;
    return out;
}

}  // namespace qv::tool
