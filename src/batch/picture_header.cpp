#include "batch/picture_header.h"

#include <algorithm>
#include <string_view>

#include "platform/tool_text.h"

namespace qv::tool {
namespace {

struct Bytes {
    const uint8_t* data;
    size_t size;

    uint32_t big(size_t at, int count) const {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i) v = v << 8 | data[at + i];
        return v;
    }
    uint32_t little(size_t at, int count) const {
        uint32_t v = 0;
        for (int i = count - 1; i >= 0; --i) v = v << 8 | data[at + i];
        return v;
    }
    bool startsWith(std::string_view prefix, size_t at = 0) const {
        return size >= at + prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), data + at,
                          [](char p, uint8_t c) { return static_cast<uint8_t>(p) == c; });
    }
};

// A side is capped so that a product of sides and frames holds.
constexpr long long largestSide = 1LL << 31;

// A side the header gives below 0 (a BMP's width is signed) is none.
PictureHeader sized(long long width, long long height, long long frames = 1) {
    return {true, std::clamp(width, 0LL, largestSide), std::clamp(height, 0LL, largestSide),
            std::clamp(frames, 1LL, largestSide)};
}

// The image descriptors of a GIF, its extensions and data skipped block by block; `end` is
// where frame maxGifFrames ends, if more follow.
long long gifFrames(const Bytes& b, size_t& end) {
    size_t at = 13;
    if (b.size < at) return 1;
    if (b.data[10] & 0x80) at += 3u << ((b.data[10] & 7) + 1);
    long long frames = 0;
    auto skipBlocks = [&] {
        while (at < b.size && b.data[at] != 0) at += b.data[at] + 1u;
        ++at;
    };
    while (at < b.size) {
        if (b.data[at] == 0x21) {
            at += 2;
            skipBlocks();
        } else if (b.data[at] == 0x2c && at + 10 <= b.size) {
            ++frames;
            uint8_t flags = b.data[at + 9];
            at += 10;
            if (flags & 0x80) at += 3u << ((flags & 7) + 1);
            ++at;  // the LZW code size
            skipBlocks();
            if (frames == maxGifFrames) end = at;
        } else {
            break;
        }
    }
    if (frames <= maxGifFrames) end = 0;
    return frames;
}

PictureHeader jpegHeader(const Bytes& b) {
    // The first frame header (SOF0..15 but DHT, JPG and DAC).
    for (size_t at = 2; at + 9 <= b.size;) {
        if (b.data[at] != 0xff) return {};
        uint8_t marker = b.data[at + 1];
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return sized(b.big(at + 7, 2), b.big(at + 5, 2));
        at += 2 + b.big(at + 2, 2);
    }
    return {};
}

PictureHeader webpHeader(const Bytes& b) {
    if (b.size < 30) return {};
    if (b.startsWith("VP8X", 12)) return sized(b.little(24, 3) + 1LL, b.little(27, 3) + 1LL);
    if (b.startsWith("VP8L", 12)) {
        uint32_t bits = b.little(21, 4);
        return sized((bits & 0x3fff) + 1LL, ((bits >> 14) & 0x3fff) + 1LL);
    }
    if (b.startsWith("VP8 ", 12)) return sized(b.little(26, 2) & 0x3fff, b.little(28, 2) & 0x3fff);
    return {};
}

PictureHeader bmpHeader(const Bytes& b) {
    constexpr size_t coreHeaderBytes = 12;
    if (b.size < 26) return {};
    if (b.little(14, 4) == coreHeaderBytes) return sized(b.little(18, 2), b.little(20, 2));
    auto height = static_cast<int32_t>(b.little(22, 4));
    return sized(static_cast<int32_t>(b.little(18, 4)), height < 0 ? -1LL * height : height);
}

// The image spatial extent boxes ("ispe": version and flags, width, height) of an AVIF.
PictureHeader avifHeader(const Bytes& b) {
    PictureHeader header;
    for (size_t at = 4; at + 16 <= b.size; ++at) {
        if (!b.startsWith("ispe", at)) continue;
        long long width = b.big(at + 8, 4), height = b.big(at + 12, 4);
        if (!header.known || width * height > header.width * header.height)
            header = sized(width, height);
    }
    return header;
}

// Whether a WebP holds lossless pictures: its chunks, and those of its frames, name them.
bool losslessWebp(const Bytes& b) {
    constexpr int maxChunks = 64;
    constexpr size_t frameHeader = 16;
    size_t at = 12;
    for (int n = 0; n < maxChunks && at + 8 <= b.size; ++n) {
        if (b.startsWith("VP8L", at)) return true;
        // A frame's chunks follow its header inside it.
        size_t size = b.little(at + 4, 4);
        at += b.startsWith("ANMF", at) ? 8 + frameHeader : 8 + size + (size & 1);
    }
    return false;
}

// A progressive JPEG's bytes a pixel: grey 2, 4:2:0 colour 3, others 6; 0 for a baseline one.
double progressiveJpegBytes(const Bytes& b) {
    for (size_t at = 2; at + 10 <= b.size;) {
        if (b.data[at] != 0xff) return 0;
        uint8_t marker = b.data[at + 1];
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
            marker != 0xcc) {
            bool progressive = marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
            if (!progressive) return 0;
            size_t components = b.data[at + 9];
            if (components == 1) return 2;
            auto sampling = [&](size_t c) {
                return at + 11 + 3 * c < b.size ? b.data[at + 11 + 3 * c] : 0;
            };
            bool quarter = components == 3 && sampling(0) == 0x22 && sampling(1) == 0x11 &&
                           sampling(2) == 0x11;
            return quarter ? 3 : 6;
        }
        at += 2 + b.big(at + 2, 2);
    }
    return 0;
}

// An interlaced PNG's bytes a pixel as its decoder gives them: its bands (a transparent
// colour adds one), two bytes each at 16 bits; 0 for one not interlaced.
double interlacedPngBytes(const Bytes& b) {
    if (b.size < 29 || b.data[28] != 1) return 0;
    const uint8_t depth = b.data[24], colourType = b.data[25];
    int bands = colourType == 0 ? 1 : colourType == 4 ? 2 : colourType == 6 ? 4 : 3;
    for (size_t at = 8; at + 8 <= b.size;) {
        if (b.startsWith("IDAT", at + 4)) break;
        if (b.startsWith("tRNS", at + 4) && (colourType == 0 || colourType == 2 || colourType == 3))
            ++bands;
        at += 12 + static_cast<size_t>(b.big(at, 4));
    }
    return static_cast<double>(bands * (depth == 16 ? 2 : 1));
}

}  // namespace

WholeDecoding wholeDecoding(const uint8_t* data, size_t size) {
    const Bytes b{data, size};
    if (b.startsWith("GIF8")) return {gifWholeBytes, false, TT_("a GIF picture")};
    if (b.startsWith("RIFF") && b.startsWith("WEBP", 8)) {
        // libwebp decodes a lossless picture whole, at its full size, however small.
        if (losslessWebp(b)) return {losslessWebpWholeBytes, true, TT_("a lossless WebP picture")};
        return {webpWholeBytes, false, TT_("a WebP picture")};
    }
    if (b.startsWith("\xff\xd8")) {
        double bytes = progressiveJpegBytes(b);
        if (bytes > 0) return {bytes, true, TT_("a progressive JPEG")};
    }
    if (b.startsWith("\x89PNG")) {
        double bytes = interlacedPngBytes(b);
        if (bytes > 0) return {bytes, false, TT_("an interlaced PNG")};
    }
    return {};
}

PictureHeader readPictureHeader(const uint8_t* data, size_t size) {
    const Bytes b{data, size};
    if (b.startsWith("\x89PNG") && size >= 24) return sized(b.big(16, 4), b.big(20, 4));
    if (b.startsWith("GIF8") && size >= 10) {
        size_t end = 0;
        PictureHeader header = sized(b.little(6, 2), b.little(8, 2), gifFrames(b, end));
        header.gifEnd = std::min(end, size);
        return header;
    }
    if (b.startsWith("\xff\xd8")) return jpegHeader(b);
    if (b.startsWith("RIFF") && b.startsWith("WEBP", 8)) return webpHeader(b);
    if (b.startsWith("BM")) return bmpHeader(b);
    if (b.startsWith("ftypavi", 4)) return avifHeader(b);
    return {};
}

}  // namespace qv::tool
