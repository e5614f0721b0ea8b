#pragma once
#include <string>
#include <vector>

#include "batch/pixel_source.h"

namespace qv::tool {

// Pixels another decoder (the browser, in the page) has given, one picture a page: the part
// of the picture the import reads, as `pixelsNeeded` tells it; or whole pages, read from
// the decoder a strip at a time.
class RgbaSource : public PixelSource {
  public:
    RgbaSource(std::string name, PictureInfo info, std::vector<RgbaPicture> pages);
    // Whole pages of the picture's size, read a strip of rows at a time as they are needed:
    // rows(page, y, count, into) gives rows y.. as RGBA.
    using RowReader = std::function<void(int page, int y, int count, uint8_t* into)>;
    RgbaSource(std::string name, PictureInfo info, int pages, RowReader rows);

    const PictureInfo& info() const override { return info_; }
    RgbaPicture region(int page, int x0, int y0, int width, int height) override;
    // The page as it was given.
    Size eachRow(int page, double scale, const std::function<void(Size)>& start,
                 const RowSink& row) override;

  private:
    const RgbaPicture& page(int number) const;
    RgbaPicture cropped(const RgbaPicture& picture, int x0, int y0, int width, int height) const;
    std::string name_;
    PictureInfo info_;
    std::vector<RgbaPicture> pages_;
    int pageCount_ = 0;
    RowReader rows_;
};

}  // namespace qv::tool
