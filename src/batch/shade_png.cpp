// The indexed PNG writer: our own, with our own deflate, so that a store gives the same bytes
// wherever it is written, the browser page included.
#include "batch/shade_png.h"

#include <array>

#include "batch/crc32.h"
#include "batch/deflate.h"

namespace qv::tool {
namespace {

constexpr int shadeBits = 2;
constexpr int pixelsPerByte = 8 / shadeBits;
constexpr uint8_t paletteColour = 3;
constexpr uint8_t noFilter = 0;
constexpr std::array<uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void putWord(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putWord(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putWord(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<uint8_t> encodeShadePng(const IndexPicture& picture, const ShadePalette& palette) {
    std::vector<uint8_t> out(signature.begin(), signature.end());
    std::vector<uint8_t> header;
    putWord(header, static_cast<uint32_t>(picture.width));
    putWord(header, static_cast<uint32_t>(picture.height));
    header.insert(header.end(), {shadeBits, paletteColour, 0, noFilter, 0});
    putChunk(out, "IHDR", header);
    std::vector<uint8_t> colours;
    // One at a time: GCC 12 warns falsely (-Wstringop-overflow) on inserting the three.
    for (const Rgb8& c : palette)
        for (uint8_t v : {c.r, c.g, c.b}) colours.push_back(v);
    putChunk(out, "PLTE", colours);
    // Each row: its filter byte, then four pixels a byte, the leftmost in the highest bits.
    size_t rowBytes = (static_cast<size_t>(picture.width) + pixelsPerByte - 1) / pixelsPerByte;
    std::vector<uint8_t> rows;
    rows.reserve((rowBytes + 1) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back(noFilter);
        const uint8_t* pixels = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
        for (size_t b = 0; b < rowBytes; ++b) {
            uint8_t packed = 0;
            for (int i = 0; i < pixelsPerByte; ++i) {
                size_t x = b * pixelsPerByte + i;
                uint8_t pixel = x < static_cast<size_t>(picture.width) ? pixels[x] : 0;
                packed |= static_cast<uint8_t>(pixel << (8 - shadeBits * (i + 1)));
            }
            rows.push_back(packed);
        }
    }
    putChunk(out, "IDAT", zlibCompress(rows.data(), rows.size()));
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace qv::tool
