#pragma once
#include <cstdint>

namespace qv::tool {

// Brightness on a scale of 0 (black) to toneMax (white).
constexpr int toneMax = 4080;  // 255 in sixteenths

// Rec. 709 luminance of an sRGB colour, taken in linear light and coded back with the sRGB
// curve, so that a grey keeps its own value: grey v gives 16 v, pure red 2034, green 3519,
// blue 1215.
int luminanceTone(uint8_t r, uint8_t g, uint8_t b);

// sRGB code 0..255 to linear light 0..1, and back (rounded, clamped).
float linearOf(uint8_t code);
uint8_t codeOf(float linear);

}  // namespace qv::tool
