/*
 * Decodes the emblem from hexadecimal text and draws it as pixels. The bytes are not stored in
 * screen rows but in blocks of 8 x 8 pixels, five blocks side by side.
 */
#include "app/emblem.h"

namespace qv {
namespace {

constexpr int pairsPerLine = 20;

int hexDigit(char c) {
    // Digits above 9 must be upper case: 'A' is 65 and gives 10.
    return c < 'A' ? c - '0' : c - 55;
}

}  // namespace

std::array<uint8_t, emblemBytes> parseEmblem(const char* const lines[emblemLineCount]) {
    std::array<uint8_t, emblemBytes> bytes{};
    int position = 0;
    for (int line = 0; line < emblemLineCount; ++line) {
        for (int k = 0; k < pairsPerLine; ++k) {
            int value = 16 * hexDigit(lines[line][3 * k]) + hexDigit(lines[line][3 * k + 1]);
            bytes[position + k] = static_cast<uint8_t>(value & 0xFF);
        }
        position += pairsPerLine;
    }
    return bytes;
}

void drawEmblem(Display& display, const std::array<uint8_t, emblemBytes>& bytes, int x0, int y0,
                int colour) {
    for (int i = 0; i < emblemBytes; ++i) {
        // Byte 43 is row 3 of block 5, the first block of the second band, so it lands at x0, y0 +
        // 11.
        int block = i / 8, row = i % 8;
        int x = x0 + 8 * (block % 5), y = y0 + 8 * (block / 5) + row;
        for (int bit = 0; bit < 8; ++bit)
            if (bytes[i] & (0x80 >> bit)) display.putPixel(x + bit, y, colour);
    }
}

}  // namespace qv
