/*
 * Scales the picture and onion-skin colours together for fades in either direction.
 */
#include "app/palette.h"

namespace qv {

const Rgb6 onionTable[onionColours] = {{16, 36, 63}, {12, 54, 24}};

void setFadeStep(Display& display, int t) {
    auto part = [t](const Rgb6& c) {
        // Multiplied before dividing, in int: 63 at step 10 gives 630 / 20 = 31.
        auto scaled = [t](uint8_t v) { return static_cast<uint8_t>(v * t / fadeSteps); };
        return Rgb6{scaled(c.r), scaled(c.g), scaled(c.b)};
    };
    for (int n = 0; n < fadedColours; ++n) display.setPalette(n, part(paletteTable[n]));
    for (int n = 0; n < onionColours; ++n)
        display.setPalette(firstOnionColour + n, part(onionTable[n]));
}

}  // namespace qv
