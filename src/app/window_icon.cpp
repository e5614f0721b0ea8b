/*
 * Makes the icon in two forms from one 256-pixel design: a ring, an interior, and the emblem
 * enlarged four times in the middle. drawIcon samples designColour into RGBA pixels of the wanted
 * size, while iconSvg writes the same layout as rectangles. Both read the emblem through emblemBit
 * and the colours through eightBit, but the SVG has the design's size and ring as literal numbers,
 * so a change to those constants must be made there too.
 */
#include "app/window_icon.h"

#include <array>
#include <cstdio>
#include <string>

#include "app/emblem.h"
#include "app/palette.h"

namespace qv {
namespace {

constexpr int designSize = 256;
constexpr int enlargement = 4;
constexpr int emblemWidth = 40, emblemHeight = 56;
constexpr int ringWidth = 8;
constexpr int interiorColour = 6, ringColour = 4, emblemColour = 12;
constexpr int windowIconSize = 64;
constexpr uint8_t opaque = 255;

// Needs x in 0..39 and y in 0..55, as nothing is checked here. Pixel (10, 9) lies in block 6, byte
// 49, under mask 0x20.
bool emblemBit(const std::array<uint8_t, emblemBytes>& bytes, int x, int y) {
    // 35 blocks of 8 x 8 pixels, 5 across; each byte one pixel row, leftmost pixel highest.
    int block = (y / 8) * 5 + x / 8;
    return (bytes[8 * block + y % 8] & (0x80 >> (x % 8))) != 0;
}

// The colour number of pixel (x, y) of the 256-pixel design.
int designColour(const std::array<uint8_t, emblemBytes>& bytes, int x, int y) {
    if (x < ringWidth || y < ringWidth || x >= designSize - ringWidth ||
        y >= designSize - ringWidth)
        return ringColour;
    // The emblem covers 160 x 224 design pixels, which puts its corner at (48, 16).
    const int x0 = (designSize - emblemWidth * enlargement) / 2;
    const int y0 = (designSize - emblemHeight * enlargement) / 2;
    int ex = (x - x0) / enlargement, ey = (y - y0) / enlargement;
    // The tests against x0 and y0 are needed because division rounds towards zero: x = 46 would
    // give column 0, not a negative one.
    if (x >= x0 && y >= y0 && ex < emblemWidth && ey < emblemHeight && emblemBit(bytes, ex, ey))
        return emblemColour;
    return interiorColour;
}

// Scales 0..63 to 0..255, rounded to nearest: 32 gives 130, and 63 gives exactly 255.
uint8_t eightBit(uint8_t v6) {
    return static_cast<uint8_t>((v6 * 255 + 31) / 63);
}

}  // namespace

WindowIcon drawIcon(int size) {
    const std::array<uint8_t, emblemBytes> bytes = parseEmblem(emblemLines);
    WindowIcon icon;
    icon.size = size;
    icon.rgba.resize(static_cast<size_t>(size) * size * 4);
    // Each pixel averages the design pixels it covers: the design is cut into a whole number
    // of samples a pixel, at least one design pixel apart.
    const int samples = (designSize + size - 1) / size;
    // The size must be positive. Size 48 takes 6 samples a side, 288 across 256 design pixels, so
    // none is skipped, though some count twice.
    const int count = samples * samples;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int sum[3] = {0, 0, 0};
            for (int j = 0; j < samples; ++j) {
                for (int i = 0; i < samples; ++i) {
                    int dx = ((x * samples + i) * designSize) / (size * samples);
                    int dy = ((y * samples + j) * designSize) / (size * samples);
                    Rgb6 c = paletteTable[designColour(bytes, dx, dy)];
                    sum[0] += eightBit(c.r);
                    sum[1] += eightBit(c.g);
                    sum[2] += eightBit(c.b);
                }
            }
            uint8_t* p = &icon.rgba[(static_cast<size_t>(y) * size + x) * 4];
            // Half the count is added so that the division rounds to nearest instead of down.
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>((sum[k] + count / 2) / count);
            p[3] = opaque;
        }
    }
    return icon;
}

std::string iconSvg() {
    const std::array<uint8_t, emblemBytes> bytes = parseEmblem(emblemLines);
    auto colour = [](int n) {
        Rgb6 c = paletteTable[n];
        // Exactly "#rrggbb" and its closing zero.
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", eightBit(c.r), eightBit(c.g),
                      eightBit(c.b));
        return std::string(text);
    };
    const int x0 = (designSize - emblemWidth * enlargement) / 2;
    const int y0 = (designSize - emblemHeight * enlargement) / 2;
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\" shape-rendering=\"crispEdges\">\n";
    svg += "  <rect width=\"256\" height=\"256\" fill=\"" + colour(ringColour) + "\"/>\n";
    // Painted over the full square, this leaves 8 pixels of ring showing on each side.
    svg += "  <rect x=\"8\" y=\"8\" width=\"240\" height=\"240\" fill=\"" + colour(interiorColour) +
           "\"/>\n";
    svg += "  <g fill=\"" + colour(emblemColour) + "\">\n";
    // One rectangle for each run of set emblem pixels in a row.
    for (int y = 0; y < emblemHeight; ++y)
        for (int x = 0; x < emblemWidth;) {
            if (!emblemBit(bytes, x, y)) {
                ++x;
                continue;
            }
            int run = 0;
            while (x + run < emblemWidth && emblemBit(bytes, x + run, y)) ++run;
            // A run of 3 from emblem pixel (5, 2) becomes a 12 x 4 rectangle at (68, 24).
            svg += "    <rect x=\"" + std::to_string(x0 + x * enlargement) + "\" y=\"" +
                   std::to_string(y0 + y * enlargement) + "\" width=\"" +
                   std::to_string(run * enlargement) + "\" height=\"" +
                   std::to_string(enlargement) + "\"/>\n";
            // The loop header has no step of its own; the run is at least 1 here, so x moves on.
            x += run;
        }
    svg += "  </g>\n</svg>\n";
    return svg;
}

// At 64 each icon pixel averages 4 x 4 design pixels, just one emblem pixel, so the edges stay
// sharp.
WindowIcon windowIcon() {
    return drawIcon(windowIconSize);
}

}  // namespace qv
