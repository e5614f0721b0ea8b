#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::tool {

// A picture's size as its header states it, read without decoding: PNG (IHDR), GIF (the
// logical screen, and its frames counted by walking the blocks), JPEG (the first frame header),
// WebP, BMP and AVIF (the largest picture size it states). `known` is false for another kind or
// a header cut short.
struct PictureHeader {
    bool known = false;
    long long width = 0, height = 0;
    long long frames = 1;
    // Where a GIF of more than `maxGifFrames` frames ends the last one quenvard-tool reads;
    // 0 for one of fewer.
    size_t gifEnd = 0;
};
PictureHeader readPictureHeader(const uint8_t* bytes, size_t size);

// What quenvard-tool's decoders hold whole of a picture of this kind, as its header tells:
// bytes a pixel (0: none held whole), whether at its full size however small it decodes, and
// what it is, for the message: a GIF, a WebP (lossless ones at their full size), a progressive
// JPEG (every coefficient, by its colours' sampling) and an interlaced PNG (by its bands).
struct WholeDecoding {
    double bytesPerPixel = 0;
    bool fullSize = false;
    std::string what;
};
WholeDecoding wholeDecoding(const uint8_t* bytes, size_t size);

// The frames of a GIF quenvard-tool's decoder reads, at most.
constexpr long long maxGifFrames = 4097;

// What a decoder that holds the whole picture may take: the rest of quenvard-tool's 64 MiB
// is the libraries' own.
constexpr long long maxWholeBytes = 24 << 20;
// Bytes a pixel: a GIF's decoder holds the frame's canvas and more; libwebp's.
constexpr double gifWholeBytes = 5;
constexpr double losslessWebpWholeBytes = 5, webpWholeBytes = 12;

}  // namespace qv::tool
