#include "eprom/file_content.h"

#include <algorithm>

#include "platform/path.h"

namespace qv {
namespace {

constexpr long long storeFileBytes = 8192;
constexpr uint8_t byteOrderMark[] = {0xEF, 0xBB, 0xBF};

bool isBlank(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isTextByte(uint8_t c) {
    return (c >= 0x20 && c < 0x7F) || c == '\t' || c == '\r' || c == '\n';
}

// A text whose first line that is not blank starts a record (or only blanks).
bool isTextOfRecords(std::span<const uint8_t> head) {
    if (head.empty()) return false;
    size_t at = 0;
    if (head.size() >= sizeof byteOrderMark &&
        std::equal(std::begin(byteOrderMark), std::end(byteOrderMark), head.begin()))
        at = sizeof byteOrderMark;
    while (at < head.size() && isBlank(head[at])) ++at;
    if (!std::all_of(head.begin() + static_cast<ptrdiff_t>(at), head.end(), isTextByte))
        return false;
    if (at == head.size()) return true;
    bool lineEnds = at + 1 == head.size() || head[at + 1] == '\r' || head[at + 1] == '\n';
    bool digit = at + 1 < head.size() && head[at + 1] >= '0' && head[at + 1] <= '9';
    return head[at] == ':' || (head[at] == 'S' && (lineEnds || digit));
}

}  // namespace

FileContent contentOf(std::span<const uint8_t> head, long long size, const std::string& name) {
    bool storeSized = size == storeFileBytes;
    bool storeNamed = hasExtension(name, ".LGO") || hasExtension(name, ".FLM");
    if (isTextOfRecords(head) && !(storeSized && storeNamed)) return FileContent::image;
    return storeSized || storeNamed ? FileContent::storeFile : FileContent::image;
}

}  // namespace qv
