#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "tool/png_file.h"

namespace qv::tool {

// What a picture file is, from its header alone.
struct PictureInfo {
    std::string format;  // "PNG", "JPEG", "GIF", "WebP", "TIFF", "SVG", "BMP" (the page: "AVIF")
    int width = 0;
    int height = 0;
    int pages = 1;  // frames of an animated GIF or WebP
};

// A decoded picture's pixels as 8-bit sRGB with alpha, whoever decoded them: libvips and
// gdk-pixbuf in quenvard-tool, the browser in the page. The import works on this alone.
class PixelSource {
  public:
    virtual ~PixelSource() = default;

    virtual const PictureInfo& info() const = 0;

    // The columns x0.. and rows y0.. of one page.
    virtual RgbaImage region(int page, int x0, int y0, int width, int height) = 0;

    // Every row of one page, top first: row(y, pixels of `width` RGBA). `scale` (at most 1) is
    // the size the caller will shrink to; a source may give the picture smaller, never below
    // twice that. Returns the size given.
    using RowSink = std::function<void(int y, const uint8_t* rgba)>;
    struct Size {
        int width, height;
    };
    virtual Size eachRow(int page, double scale, const std::function<void(Size)>& start,
                         const RowSink& row) = 0;
};

}  // namespace qv::tool
