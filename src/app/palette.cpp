#include "app/palette.h"

namespace qv {

const Rgb6 paletteTable[fadedColours] = {
    {0, 0, 0},   {50, 50, 50}, {32, 32, 32}, {32, 32, 0}, {20, 20, 5},  {30, 30, 0}, {40, 40, 10},
    {34, 34, 0}, {0, 0, 0},    {28, 0, 0},   {38, 0, 0},  {50, 10, 10}, {30, 0, 0},
};

void setFadeStep(Display& display, int t) {
    auto part = [t](uint8_t v) { return static_cast<uint8_t>(v * t / fadeSteps); };
    for (int n = 0; n < fadedColours; ++n) {
        const Rgb6& c = paletteTable[n];
        display.setPalette(n, {part(c.r), part(c.g), part(c.b)});
    }
}

}  // namespace qv
