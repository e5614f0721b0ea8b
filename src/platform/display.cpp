#include "platform/display.h"

#include <cstdlib>
#include <cstring>

#include "platform/font8x8.h"

namespace qv {
namespace {

// Pixels eight at a time: a row span is compared and written in a few words, on every
// platform, without a library call for a tile's few bytes.
using Word = uint64_t;
constexpr int wordBytes = sizeof(Word);

Word loadWord(const uint8_t* p) {
    Word w;
    std::memcpy(&w, p, wordBytes);
    return w;
}

void storeWord(uint8_t* p, Word w) {
    std::memcpy(p, &w, wordBytes);
}

// Bars narrower than this, as the grid's dots are, go a pixel at a time: for a few pixels a row
// that costs less than working spans.
constexpr int narrowBar = 4;

// Makes the n pixels at dst those at src; says whether any changed.
bool copySpan(uint8_t* dst, const uint8_t* src, int n) {
    bool changed = false;
    int i = 0;
    for (; i + wordBytes <= n; i += wordBytes) {
        Word w = loadWord(src + i);
        if (loadWord(dst + i) == w) continue;
        storeWord(dst + i, w);
        changed = true;
    }
    for (; i < n; ++i) {
        if (dst[i] == src[i]) continue;
        dst[i] = src[i];
        changed = true;
    }
    return changed;
}

// Makes the n pixels at dst the colour; says whether any changed.
bool fillSpan(uint8_t* dst, uint8_t colour, int n) {
    const Word w = colour * (~Word{0} / 0xff);  // the colour in every byte
    bool changed = false;
    int i = 0;
    for (; i + wordBytes <= n; i += wordBytes) {
        if (loadWord(dst + i) == w) continue;
        storeWord(dst + i, w);
        changed = true;
    }
    for (; i < n; ++i) {
        if (dst[i] == colour) continue;
        dst[i] = colour;
        changed = true;
    }
    return changed;
}

}  // namespace

bool Display::open(std::string& error) {
    if (!backend_.openDisplay(error)) return false;
    open_ = true;
    for (int n = 0; n < colours; ++n) map_[n] = static_cast<uint8_t>(n);
    pixels_.fill(0);
    dirty_.fill(true);
    anyDirty_ = true;
    paletteChanged_ = true;
    return true;
}

void Display::close() {
    if (!open_) return;
    present();
    backend_.closeDisplay();
    open_ = false;
}

void Display::setPalette(int reg, Rgb6 value) {
    Rgb6& r = palette_[reg & 15];
    if (r == value) return;
    r = value;
    paletteChanged_ = true;
}

void Display::mapColour(int colour, int reg) {
    uint8_t& m = map_[colour & 15];
    if (m == (reg & 15)) return;
    m = static_cast<uint8_t>(reg & 15);
    paletteChanged_ = true;
}

void Display::line(int x1, int y1, int x2, int y2) {
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(x1, y1, colour_);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void Display::bar(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    uint8_t colour = colour_;
    if (x2 - x1 < narrowBar) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) plot(x, y, colour);
        return;
    }
    for (int y = y1; y <= y2; ++y)
        plotRow(x1, y, x2 - x1 + 1,
                [colour](uint8_t* dst, int, int n) { return fillSpan(dst, colour, n); });
}

void Display::text(int x, int y, std::string_view pcText) {
    for (unsigned char ch : pcText) {
        const uint8_t* glyph = font8x8[ch];
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (glyph[row] & (0x80 >> col)) plot(x + col, y + row, colour_);
        x += 8;
    }
}

void Display::capture(int x1, int y1, int x2, int y2, Bitmap& into) const {
    into.width = x2 - x1 + 1;
    into.height = y2 - y1 + 1;
    into.pixels.resize(static_cast<size_t>(into.width) * into.height);
    for (int y = 0; y < into.height; ++y)
        for (int x = 0; x < into.width; ++x) {
            int sx = x1 + x, sy = y1 + y;
            bool inside = sx >= 0 && sy >= 0 && sx < width && sy < height;
            into.pixels[y * into.width + x] = inside ? pixels_[sy * width + sx] : 0;
        }
}

void Display::putBitmap(int x, int y, const Bitmap& bitmap) {
    for (int iy = 0; iy < bitmap.height; ++iy) {
        const uint8_t* row = bitmap.pixels.data() + static_cast<size_t>(iy) * bitmap.width;
        plotRow(x, y + iy, bitmap.width,
                [row](uint8_t* dst, int i, int n) { return copySpan(dst, row + i, n); });
    }
}

void Display::clearChanges() {
    dirty_.fill(false);
    anyDirty_ = false;
    paletteChanged_ = false;
}

}  // namespace qv
