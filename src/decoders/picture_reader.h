#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "batch/pixel_source.h"
#include "platform/file_system.h"

// gdk-pixbuf's picture type, as its header declares it.
typedef struct _GdkPixbuf GdkPixbuf;

namespace qv::tool {

// A picture file decoded through libvips, read from the open file a piece at a time and decoded
// a strip of rows at a time, so that memory holds only the rows being worked on (a BMP other
// than the editor's is decoded whole, by gdk-pixbuf). Every kind of pixel comes out as 8-bit
// sRGB (its colour profile applied, unless it is unusable) or grey, with alpha or without. A file
// that is no picture of the formats above, one that fails to decode, and one that would take more
// memory or time than a picture may (pixels decoded, pictures a decoder holds whole, SVG elements
// and the pictures embedded in an SVG) is an input error naming it. The file must be able to seek.
class PictureReader : public PixelSource {
  public:
    PictureReader(std::string name, InputFile& file);
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    const PictureInfo& info() const override { return info_; }

    // The columns x0.. and rows y0.. of one page as shown; only the stored rows up to the
    // last one needed are decoded.
    RgbaPicture region(int page, int x0, int y0, int width, int height) override;

    // Formats that can decode smaller (JPEG, WebP, SVG) do, never below twice `scale`. The
    // rows come as stored, in the bands decoded.
    Size eachRow(int page, double scale, const std::function<void(Size)>& start,
                 const RowSink& row) override;

    // Lines for the import's report: a colour profile that could not be applied.
    std::vector<std::string> notes() const;

  private:
    struct Loader;
    std::unique_ptr<class SvgPicture> svg_;
    std::unique_ptr<class FloatTiff> floatTiff_;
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
    void checkDecoded(int width, int height) const;
    PictureInfo info_;
    bool profileIgnored_ = false;
};

}  // namespace qv::tool
