#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The program's icon: the emblem, enlarged, on a panel like the title panel's. Eight bits of
// red, green, blue and alpha a pixel, rows top first.
struct WindowIcon {
    int size = 0;
    std::vector<uint8_t> rgba;
};

// The icon at size x size pixels; sizes below 256 are averaged down from the 256-pixel design.
WindowIcon drawIcon(int size);
// The same design as scalable SVG: the emblem's pixels as squares.
std::string iconSvg();
// The icon the window shows.
WindowIcon windowIcon();

}  // namespace qv
