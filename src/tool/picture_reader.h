#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tool/pixel_source.h"

// gdk-pixbuf's picture type, as its header declares it.
typedef struct _GdkPixbuf GdkPixbuf;

namespace qv::tool {

// A picture file decoded through libvips, read from the open file a piece at a time and decoded
// a strip of rows at a time, so that memory holds only the rows being worked on (a BMP other
// than the editor's is decoded whole, by gdk-pixbuf). Every kind of pixel comes out as 8-bit sRGB
// with alpha. A file that is no picture of the formats above, or one that fails to decode, is
// an input error naming it. The file must be able to seek.
class PictureReader : public PixelSource {
  public:
    PictureReader(std::string name, InputFile& file);
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    const PictureInfo& info() const override { return info_; }

    // The columns x0.. and rows y0.. of one page; only the rows up to the last one are decoded.
    RgbaImage region(int page, int x0, int y0, int width, int height) override;

    // Formats that can decode smaller (JPEG, WebP, SVG) do, never below twice `scale`.
    Size eachRow(int page, double scale, const std::function<void(Size)>& start,
                 const RowSink& row) override;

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
