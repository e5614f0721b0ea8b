/*
 * Classifies single bytes and recognises how a text image begins, looking at no more than the few
 * bytes it needs and keeping no state between calls.
 */
#include <algorithm>

#include "eprom/image_text.h"

namespace qv::image_text {
namespace {

constexpr uint8_t byteOrderMark[] = {0xEF, 0xBB, 0xBF};

bool isLineEnd(uint8_t c) {
    return c == '\r' || c == '\n';
}

}  // namespace

bool isBlank(uint8_t c) {
    return c == ' ' || c == '\t' || isLineEnd(c);
}

bool isTextByte(uint8_t c) {
    return (c >= 0x20 && c < 0x7F) || c == '\t' || isLineEnd(c);
}

size_t byteOrderMarkBytes(std::span<const uint8_t> bytes) {
    // The length is tested first, so the comparison never runs past a shorter image.
    bool marked = bytes.size() >= sizeof byteOrderMark &&
                  std::equal(std::begin(byteOrderMark), std::end(byteOrderMark), bytes.begin());
    return marked ? sizeof byteOrderMark : 0;
}

std::optional<ImageFormat> recordStartAt(std::span<const uint8_t> bytes, size_t at) {
    if (at >= bytes.size()) return std::nullopt;
    if (bytes[at] == ':') return ImageFormat::intelHex;
    // The end of the bytes counts as a line end, so a final lone 'S' is still taken for a record
    // start.
    bool lineEnds = at + 1 == bytes.size() || isLineEnd(bytes[at + 1]);
    bool digit = at + 1 < bytes.size() && bytes[at + 1] >= '0' && bytes[at + 1] <= '9';
    if (bytes[at] == 'S' && (lineEnds || digit)) return ImageFormat::sRecords;
    return std::nullopt;
}

}  // namespace qv::image_text
