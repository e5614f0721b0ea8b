#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "batch/rgba_picture.h"

namespace qv::tool {

// How a picture's stored rows are turned to show it as a viewer does (the TIFF/EXIF
// orientation tag, 1..8): 1 as stored, 6 turned a quarter clockwise, and so on.
constexpr int uprightOrientation = 1;
struct Orientation {
    int tag = uprightOrientation;
    bool transposed() const { return tag >= 5 && tag <= 8; }
    // The size shown for a picture stored `width` x `height`.
    int shownWidth(int width, int height) const { return transposed() ? height : width; }
    int shownHeight(int width, int height) const { return transposed() ? width : height; }
};

// What a picture file is, from its header alone.
struct PictureInfo {
    std::string format;  // "PNG", "JPEG", "GIF", "WebP", "TIFF", "SVG", "BMP" (the page: "AVIF")
    int width = 0;       // as a viewer shows it, turned by its orientation
    int height = 0;
    int pages = 1;  // frames of an animated GIF or WebP
    Orientation orientation;
};

// A decoded picture's pixels as 8-bit sRGB or grey, with alpha or without, whoever decoded them:
// libvips and gdk-pixbuf in quenvard-tool, the browser in the page. The import works on this alone.
class PixelSource {
  public:
    virtual ~PixelSource() = default;

    virtual const PictureInfo& info() const = 0;

    // The columns x0.. and rows y0.. of one page as shown (turned by its orientation), RGBA.
    virtual RgbaPicture region(int page, int x0, int y0, int width, int height) = 0;

    // Every row of one page as stored, top first: row(y, pixels of `width` x `bands`). `scale`
    // (at most 1) is the size the caller will shrink to; a source may give the picture smaller,
    // never below twice that. Returns the size given, as stored: the caller turns it by
    // info().orientation.
    using RowSink = std::function<void(int y, const uint8_t* pixels)>;
    struct Size {
        int width, height;
        int bands = 4;  // 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
    };
    virtual Size eachRow(int page, double scale, const std::function<void(Size)>& start,
                         const RowSink& row) = 0;
};

}  // namespace qv::tool
