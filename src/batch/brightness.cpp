/*
 * Converts between 8-bit sRGB codes and linear light, and weighs a colour's three channels into
 * one tone. Decoding goes through a table built on first use; encoding is computed at each call.
 */
#include "batch/brightness.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv::tool {
namespace {

constexpr double redWeight = 0.2126, greenWeight = 0.7152, blueWeight = 0.0722;
constexpr double codeMax = 255.0;
constexpr double sixteenths = 16.0;

// The sRGB transfer curve.
double decode(double coded) {
    return coded <= 0.04045 ? coded / 12.92 : std::pow((coded + 0.055) / 1.055, 2.4);
}

double encode(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

const std::array<double, 256>& linearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) t[v] = decode(v / codeMax);
        return t;
    }();
    return table;
}

}  // namespace

int luminanceTone(uint8_t r, uint8_t g, uint8_t b) {
    const auto& lin = linearTable();
    // The weights sum to 1, so a grey's y is its own linear value and 128 comes back as 128 * 16 =
    // 2048.
    double y = redWeight * lin[r] + greenWeight * lin[g] + blueWeight * lin[b];
    return std::clamp(static_cast<int>(std::lround(encode(y) * codeMax * sixteenths)), 0, toneMax);
}

float linearOf(uint8_t code) {
    return static_cast<float>(linearTable()[code]);
}

uint8_t codeOf(float linear) {
    // Clamping first keeps the rounded code within a byte.
    double coded = encode(std::clamp(static_cast<double>(linear), 0.0, 1.0)) * codeMax;
    return static_cast<uint8_t>(std::lround(coded));
}

}  // namespace qv::tool
