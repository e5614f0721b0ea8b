#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// One palette register: red, green, blue, 0..63 each.
struct Rgb6 {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb6&) const = default;
};

// A captured rectangle of colour numbers.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

class Display;

// What differs between the real window and the in-memory screen: opening and presenting.
class DisplayBackend {
  public:
    virtual ~DisplayBackend() = default;
    // Returns false and fills `error` with a description when the mode cannot be had.
    virtual bool openDisplay(std::string& error) = 0;
    virtual void closeDisplay() = 0;
    // Shows what changed since the last call; the display calls it before the program waits.
    virtual void present(Display& display) = 0;
    // The file the picture was last loaded from or saved to, for the window's title.
    virtual void showDocumentName(const std::string& /*name*/) {}
    // A hint for the newcomer at the title's end (UTF-8); "" takes it away.
    virtual void showTitleHint(const std::string& /*hint*/) {}
};

// The 640 x 480 indexed screen with 16 colour numbers, 16 palette registers and the
// colour-number -> register map. Drawing works on colour numbers only, so a palette change
// changes everything already drawn.
class Display {
  public:
    static constexpr int width = 640;
    static constexpr int height = 480;
    static constexpr int colours = 16;
    static constexpr int tileSize = 16;
    static constexpr int tileColumns = width / tileSize;
    static constexpr int tileRows = height / tileSize;

    explicit Display(DisplayBackend& backend) : backend_(backend) {}

    bool open(std::string& error);
    void close();
    bool isOpen() const { return open_; }

    void setPalette(int reg, Rgb6 value);
    void mapColour(int colour, int reg);
    void setColour(int colour) { colour_ = static_cast<uint8_t>(colour & 15); }
    int colour() const { return colour_; }

    void putPixel(int x, int y) { plot(x, y, colour_); }
    void putPixel(int x, int y, int colour) { plot(x, y, static_cast<uint8_t>(colour & 15)); }
    void line(int x1, int y1, int x2, int y2);
    void bar(int x1, int y1, int x2, int y2);
    // Text in the PC character set, 8 x 8 cells, without clearing behind it.
    void text(int x, int y, std::string_view pcText);
    void capture(int x1, int y1, int x2, int y2, Bitmap& into) const;
    void putBitmap(int x, int y, const Bitmap& bitmap);

    int pixel(int x, int y) const { return pixels_[y * width + x]; }
    const uint8_t* pixels() const { return pixels_.data(); }
    Rgb6 paletteRegister(int reg) const { return palette_[reg]; }
    int registerOf(int colour) const { return map_[colour]; }
    // The colour that colour number n shows now.
    Rgb6 shownColour(int colour) const { return palette_[map_[colour]]; }

    // Change tracking for presenting: tiles whose pixels changed, and palette changes.
    bool changed() const { return anyDirty_ || paletteChanged_; }
    bool paletteChanged() const { return paletteChanged_; }
    bool tileDirty(int tx, int ty) const { return dirty_[ty * tileColumns + tx]; }
    void clearChanges();
    void present() { backend_.present(*this); }
    void showDocumentName(const std::string& name) { backend_.showDocumentName(name); }
    void showTitleHint(const std::string& hint) { backend_.showTitleHint(hint); }

  private:
    void plot(int x, int y, uint8_t colour) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t& p = pixels_[y * width + x];
        if (p == colour) return;
        p = colour;
        dirty_[(y / tileSize) * tileColumns + x / tileSize] = true;
        anyDirty_ = true;
    }

    // Pixels x .. x + count - 1 of row y, clipped to the screen, a tile's span at a time:
    // changeSpan(dst, i, n) makes the n pixels at dst those from the row's i-th on and says
    // whether any changed. The bars and pictures that fill most of a screen go this way.
    template <typename ChangeSpan>
    void plotRow(int x, int y, int count, ChangeSpan changeSpan) {
        if (y < 0 || y >= height) return;
        int first = std::max(x, 0), end = std::min(x + count, width);
        uint8_t* row = pixels_.data() + y * width;
        bool* dirtyRow = dirty_.data() + (y / tileSize) * tileColumns;
        for (int px = first; px < end;) {
            int spanEnd = std::min(end, (px / tileSize + 1) * tileSize);
            if (changeSpan(row + px, px - x, spanEnd - px)) {
                dirtyRow[px / tileSize] = true;
                anyDirty_ = true;
            }
            px = spanEnd;
        }
    }

    DisplayBackend& backend_;
    bool open_ = false;
    uint8_t colour_ = 15;
    std::array<uint8_t, width * height> pixels_{};
    std::array<Rgb6, colours> palette_{};
    std::array<uint8_t, colours> map_{};
    std::array<bool, tileColumns * tileRows> dirty_{};
    bool anyDirty_ = false;
    bool paletteChanged_ = false;
};

}  // namespace qv
