#pragma once
#include "platform/display.h"

namespace qv {

// The screen's colours 0..12, in the registers' six bits: shades, textures, cursor and emblem.
// The batch work exports the shades in them, so they sit below the application.
constexpr int fadedColours = 13;
extern const Rgb6 paletteTable[fadedColours];

}  // namespace qv
