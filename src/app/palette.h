#pragma once
#include "platform/display.h"
#include "platform/screen_palette.h"

namespace qv {

// Colours 0..12 (paletteTable) as the fade-in reaches them; 13 is set at once.
constexpr int fadeSteps = 20;
constexpr Rgb6 startEmblemColour{60, 0, 0};

// The onion skin's colours 14 and 15, the screen's two unused ones: a blue and a green that
// no shade, texture or cursor shows.
constexpr int firstOnionColour = 14;
constexpr int onionColours = 2;
extern const Rgb6 onionTable[onionColours];

// Registers 0..12, 14 and 15 at step t of 0..20: the table values times t div 20.
void setFadeStep(Display& display, int t);

}  // namespace qv
