/*
 * Builds the phrases of an import report from pixel, column and row numbers. The span phrase
 * serves the column and row phrases, the size phrase serves the head line, and reportClipped joins
 * finished phrases into one line.
 */
#include "batch/import_report.h"

#include "platform/printable.h"
#include "platform/tool_text.h"

namespace qv::tool {

// Both ends are inclusive, so a caller holding a width passes width - 1: columns 256 and up of a
// 640-pixel picture are 256, 639.
std::string reportSpan(int first, int last) {
    return first == last ? std::to_string(first)
                         : std::to_string(first) + ".." + std::to_string(last);
}

std::string reportSize(int width, int height) {
    return toolText("{width} x {height} pixels", {{"width", width}, {"height", height}});
}

std::string reportHead(const std::string& name, int width, int height) {
    return printable(name) + ": " + reportSize(width, height);
}

std::string reportColumns(int first, int last) {
    return toolText("columns {span}", {{"span", reportSpan(first, last)}});
}

std::string reportRows(int first, int last) {
    return toolText("rows {span}", {{"span", reportSpan(first, last)}});
}

std::string reportStoreRows(int first, int last) {
    return toolText("store rows {span}", {{"span", reportSpan(first, last)}});
}

std::string reportClipped(const std::vector<std::string>& parts) {
    if (parts.empty()) return toolText("nothing clipped");
    std::string line = toolText("clipped:");
    for (size_t i = 0; i < parts.size(); ++i) line += (i ? ", " : " ") + parts[i];
    return line;
}

}  // namespace qv::tool
