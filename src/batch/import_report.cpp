#include "batch/import_report.h"

#include "platform/printable.h"

namespace qv::tool {

std::string reportSpan(int first, int last) {
    return first == last ? std::to_string(first)
                         : std::to_string(first) + ".." + std::to_string(last);
}

std::string reportSize(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

std::string reportHead(const std::string& name, int width, int height) {
    return printable(name) + ": " + reportSize(width, height);
}

std::string reportClipped(const std::vector<std::string>& parts) {
    if (parts.empty()) return "nothing clipped";
    std::string line = "clipped:";
    for (size_t i = 0; i < parts.size(); ++i) line += (i ? ", " : " ") + parts[i];
    return line;
}

}  // namespace qv::tool
