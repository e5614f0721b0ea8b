#pragma once
// Small files that ask a decoder for far more memory or time than their size: each is made on
// the spot, as the table of hostile inputs names it.
#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {

struct HostileCase {
    std::string file;
    std::vector<std::string> options;  // besides the file, -o and the output
};

// A 1-bit grey PNG of all black, compressed as far as zlib goes.
std::vector<uint8_t> blackPng(uint32_t width, uint32_t height);
std::vector<uint8_t> gzipped(const std::string& text);

// Each hostile input, as a user or an attacker could bring it: an SVG that embeds a
// 16384 x 16384 PNG as a data URI, gzipped SVGs of 400,000 empty groups and of a million
// rectangles, PNGs of 10,000,000 x 1 and 32768 x 32768 pixels fitted, a lossless WebP of
// 16383 x 16383 pixels fitted, an SVG of nested uses that draws 10^19 rectangles; and SVGs
// within the limits, each at its edge.
const std::vector<HostileCase>& hostileCases();
std::vector<uint8_t> hostilePicture(const std::string& file);

}  // namespace qv::test
