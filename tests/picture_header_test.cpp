// A picture's size, frames and what the tool's decoders hold of it whole, read from its header
// alone (the page's checks before the browser decodes).
#include "batch/picture_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace qv::tool {
namespace {

using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
}

void chunk(Bytes& png, const std::string& type, const Bytes& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    put32(png, 0);  // the CRC, which the header reader does not check
}

Bytes pngHeader(uint8_t depth, uint8_t colourType, uint8_t interlace, bool transparent) {
    Bytes png{0x89, 'P', 'N', 'G', 13, 10, 26, 10}, ihdr;
    put32(ihdr, 3000);
    put32(ihdr, 2000);
    ihdr.insert(ihdr.end(), {depth, colourType, 0, 0, interlace});
    chunk(png, "IHDR", ihdr);
    if (transparent) chunk(png, "tRNS", {0, 0});
    chunk(png, "IDAT", {0});
    return png;
}

// A progressive (SOF2) or baseline (SOF0) JPEG's start with these sampling factors.
Bytes jpegHeader(uint8_t marker, const Bytes& sampling) {
    Bytes jpeg{0xff, 0xd8, 0xff, marker, 0,    static_cast<uint8_t>(8 + 3 * sampling.size()),
               8,    0x07, 0xd0, 0x0b,   0xb8, static_cast<uint8_t>(sampling.size())};
    for (size_t c = 0; c < sampling.size(); ++c)
        jpeg.insert(jpeg.end(), {static_cast<uint8_t>(c + 1), sampling[c], 0});
    return jpeg;
}

// A GIF of 100 x 50 of `frames` frames of one pixel, 15 bytes each.
Bytes gif(int frames) {
    const Bytes frame{0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0};
    Bytes b{'G', 'I', 'F', '8', '9', 'a', 100, 0, 50, 0, 0, 0, 0};
    b.reserve(b.size() + frame.size() * frames + 1);
    for (int n = 0; n < frames; ++n) std::copy(frame.begin(), frame.end(), std::back_inserter(b));
    b.push_back(0x3b);
    return b;
}

TEST(PictureHeader, WhatTheToolsDecodersHoldWhole) {
    struct Case {
        Bytes bytes;
        double bytesPerPixel;
        bool fullSize;
    };
    const Case cases[] = {
        {.bytes = pngHeader(8, 6, 0, false),
         .bytesPerPixel = 0,
         .fullSize = false},  // not interlaced: read a strip at a time
        {.bytes = pngHeader(8, 6, 1, false), .bytesPerPixel = 4, .fullSize = false},
        {.bytes = pngHeader(8, 0, 1, false), .bytesPerPixel = 1, .fullSize = false},
        {.bytes = pngHeader(8, 3, 1, true),
         .bytesPerPixel = 4,
         .fullSize = false},  // a palette with a transparent colour: RGBA
        {.bytes = pngHeader(16, 2, 1, false), .bytesPerPixel = 6, .fullSize = false},
        {.bytes = jpegHeader(0xc0, {0x22, 0x11, 0x11}), .bytesPerPixel = 0, .fullSize = false},
        {.bytes = jpegHeader(0xc2, {0x22, 0x11, 0x11}), .bytesPerPixel = 3, .fullSize = true},
        {.bytes = jpegHeader(0xc2, {0x11, 0x11, 0x11}), .bytesPerPixel = 6, .fullSize = true},
        {.bytes = jpegHeader(0xc2, {0x11}), .bytesPerPixel = 2, .fullSize = true},
        {.bytes = gif(2), .bytesPerPixel = 5, .fullSize = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bytes.begin(), c.bytes.begin() + 4) + " " +
                     std::to_string(c.bytesPerPixel));
        WholeDecoding whole = wholeDecoding(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(whole.bytesPerPixel, c.bytesPerPixel);
        EXPECT_EQ(whole.fullSize, c.fullSize);
    }
    PictureHeader jpeg = readPictureHeader(cases[6].bytes.data(), cases[6].bytes.size());
    EXPECT_TRUE(jpeg.known);
    EXPECT_EQ(jpeg.width, 3000);
    EXPECT_EQ(jpeg.height, 2000);
}

// The browser is given a GIF's first maxGifFrames frames: where the last of them ends.
TEST(PictureHeader, GifFramesCountedAndCutWhereTheToolStops) {
    for (int frames : {1, 4097, 4098, 10000}) {
        SCOPED_TRACE(frames);
        Bytes b = gif(frames);
        PictureHeader header = readPictureHeader(b.data(), b.size());
        EXPECT_EQ(header.width, 100);
        EXPECT_EQ(header.height, 50);
        EXPECT_EQ(header.frames, frames);
        EXPECT_EQ(header.gifEnd, frames > maxGifFrames ? 13 + 15 * maxGifFrames : 0);
    }
}

// A BMP's width is signed: one below 0 gives no size, never a negative one; a height below 0
// is a picture stored top row first, its size the same.
TEST(PictureHeader, BmpSidesNeverBelowZero) {
    Bytes bmp{'B', 'M'};
    bmp.resize(26, 0);
    bmp[14] = 40;
    auto side = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) bmp[at + k] = static_cast<uint8_t>(v >> (8 * k));
    };
    side(18, 0xFFFFFFFF);
    side(22, 0xFFFFFFF6);
    PictureHeader header = readPictureHeader(bmp.data(), bmp.size());
    EXPECT_EQ(header.width, 0);
    EXPECT_EQ(header.height, 10);
}

}  // namespace
}  // namespace qv::tool
