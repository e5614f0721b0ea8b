#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tool/png_file.h"

// gdk-pixbuf's picture type, as its header declares it.
typedef struct _GdkPixbuf GdkPixbuf;

namespace qv::tool {

// What a picture file is, from its header alone.
struct PictureInfo {
    std::string format;  // "PNG", "JPEG", "GIF", "WebP", "TIFF", "SVG" or "BMP"
    int width = 0;
    int height = 0;
    int pages = 1;  // frames of an animated GIF or WebP
};

// A picture file decoded through libvips, read from the open file a piece at a time and decoded
// a strip of rows at a time, so that memory holds only the rows being worked on (a BMP other
// than the editor's is decoded whole, by gdk-pixbuf). Every kind of pixel comes out as 8-bit sRGB
// with alpha. A file that is no picture of the formats above, or one that fails to decode, is
// an input error naming it. The file must be able to seek.
class PictureReader {
  public:
    PictureReader(std::string name, InputFile& file);
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    const PictureInfo& info() const { return info_; }

    // The columns x0.. and rows y0.. of one page; only the rows up to the last one are decoded.
    RgbaImage region(int page, int x0, int y0, int width, int height);

    // Every row of one page, top first: row(y, pixels of `width` RGBA). `scale` (at most 1) is
    // the size the caller will shrink to; formats that can decode smaller (JPEG, WebP, SVG) do,
    // never below twice that. Returns the size decoded.
    using RowSink = std::function<void(int y, const uint8_t* rgba)>;
    struct Size {
        int width, height;
    };
    Size eachRow(int page, double scale, const std::function<void(Size)>& start,
                 const RowSink& row);

  private:
    struct Loader;
    struct Source;
    std::string name_;
    std::unique_ptr<Source> source_;
    GdkPixbuf* bmp_ = nullptr;  // a BMP, decoded whole
    // What a decoder holds of the whole picture, for a picture of the decoded size (or always
    // of the full size); refused beyond a limit.
    struct Whole {
        double bytesPerPixel = 0;
        bool fullSize = false;
        std::string what;
    } whole_;
    void checkWhole(int width, int height) const;
    PictureInfo info_;
};

}  // namespace qv::tool
