// Draws the program's icon: the emblem, enlarged, on a panel like the title panel's.
// Usage: quenvard-make-icon OUT.png
#include <iostream>

#include "app/emblem.h"
#include "app/palette.h"
#include "tool/png_file.h"
#include "tool/tool_error.h"
#include "tool/tool_files.h"

namespace {

using namespace qv;

constexpr int iconSize = 256;
constexpr int enlargement = 4;
constexpr int emblemWidth = 40, emblemHeight = 56;
constexpr int ringWidth = 4 * enlargement / 2;
constexpr uint8_t interior = 0, ring = 1, emblem = 2;
constexpr int interiorColour = 6, ringColour = 4, emblemColour = 12;

tool::Rgb8 screenColour(int colour) {
    auto scale = [](uint8_t v) { return static_cast<uint8_t>((v * 255 + 31) / 63); };
    Rgb6 c = paletteTable[colour];
    return {scale(c.r), scale(c.g), scale(c.b)};
}

bool emblemBit(const std::array<uint8_t, emblemBytes>& bytes, int x, int y) {
    // 35 blocks of 8 x 8 pixels, 5 across; each byte one pixel row, leftmost pixel highest.
    int block = (y / 8) * 5 + x / 8;
    return (bytes[8 * block + y % 8] & (0x80 >> (x % 8))) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quenvard-make-icon OUT.png\n";
        return 2;
    }
    std::array<uint8_t, emblemBytes> bytes = parseEmblem(emblemLines);
    tool::IndexImage image;
    image.width = image.height = iconSize;
    image.pixels.assign(iconSize * iconSize, interior);
    int x0 = (iconSize - emblemWidth * enlargement) / 2;
    int y0 = (iconSize - emblemHeight * enlargement) / 2;
    for (int y = 0; y < iconSize; ++y) {
        for (int x = 0; x < iconSize; ++x) {
            uint8_t& p = image.pixels[y * iconSize + x];
            bool edge = x < ringWidth || y < ringWidth || x >= iconSize - ringWidth ||
                        y >= iconSize - ringWidth;
            int ex = (x - x0) / enlargement, ey = (y - y0) / enlargement;
            if (edge)
                p = ring;
            else if (x >= x0 && y >= y0 && ex < emblemWidth && ey < emblemHeight &&
                     emblemBit(bytes, ex, ey))
                p = emblem;
        }
    }
    tool::ShadePalette palette{screenColour(interiorColour), screenColour(ringColour),
                               screenColour(emblemColour), screenColour(interiorColour)};
    try {
        tool::writeOutput(argv[1], tool::encodeShadePng(image, palette));
    } catch (const tool::ToolError& e) {
        std::cerr << "quenvard-make-icon: " << e.message << "\n";
        return 1;
    }
    return 0;
}
