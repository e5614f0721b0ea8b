#pragma once

namespace qv {

constexpr int emblemLineCount = 14;

// The program's emblem, 40 x 56 pixels of one bit, as 14 lines of 20 hexadecimal bytes.
extern const char* const emblemLines[emblemLineCount];

}  // namespace qv

#include <array>
#include <cstdint>

#include "platform/display.h"

namespace qv {

constexpr int emblemBytes = 280;

// The 14 text lines -> 280 bytes, in line order.
std::array<uint8_t, emblemBytes> parseEmblem(const char* const lines[emblemLineCount]);
// Set bits put pixels in the colour; clear bits leave the screen as it is.
void drawEmblem(Display& display, const std::array<uint8_t, emblemBytes>& bytes, int x0, int y0,
                int colour);

}  // namespace qv
