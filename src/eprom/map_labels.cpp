#include "eprom/map_labels.h"

#include "platform/tool_text.h"

namespace qv {
namespace {

// At least two blanks after the label, the column at least `width` characters wide.
std::string padded(const std::string& label, size_t width) {
    size_t characters = 0;
    for (unsigned char c : label) characters += (c & 0xC0) != 0x80;
    return label + std::string(characters + 2 < width ? width - characters : 2, ' ');
}

}  // namespace

std::string sectionLabel(int number) {
    return toolText("section {number}", {{"number", number}});
}

std::string halfLabel(bool film) {
    return padded(film ? toolText("film") : toolText("logos"), 7);
}

std::string imageLabel() {
    return padded(toolText("image"), 9);
}

}  // namespace qv
