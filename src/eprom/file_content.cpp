/*
 * Decides whether a file is a logo or film file or an EPROM image, from its first bytes, its size
 * and its name.
 */
#include "eprom/file_content.h"

#include <algorithm>

#include "eprom/image_text.h"
#include "platform/path.h"

namespace qv {
namespace {

constexpr long long storeFileBytes = 8192;

// A text whose first line that is not blank starts a record (or only blanks).
bool isTextOfRecords(std::span<const uint8_t> head) {
    using namespace image_text;
    // An empty head is no text, so size and name alone decide.
    if (head.empty()) return false;
    size_t at = byteOrderMarkBytes(head);
    while (at < head.size() && isBlank(head[at])) ++at;
    if (!std::all_of(head.begin() + static_cast<ptrdiff_t>(at), head.end(), isTextByte))
        return false;
    return at == head.size() || recordStartAt(head, at).has_value();
}

}  // namespace

FileContent contentOf(std::span<const uint8_t> head, long long size, const std::string& name) {
    bool storeSized = size == storeFileBytes;
    bool storeNamed = hasExtension(name, ".LGO") || hasExtension(name, ".FLM");
    // "A.FLM" holding records is a store file at 8192 bytes, but an image at 9000.
    if (isTextOfRecords(head) && !(storeSized && storeNamed)) return FileContent::image;
    return storeSized || storeNamed ? FileContent::storeFile : FileContent::image;
}

}  // namespace qv
