#pragma once
#include <string>
#include <vector>

#include "tool/pixel_source.h"

namespace qv::tool {

// Pixels another decoder (the browser, in the page) has given, one image a page: the part
// of the picture the import reads, as `pixelsNeeded` tells it.
class RgbaSource : public PixelSource {
  public:
    RgbaSource(std::string name, PictureInfo info, std::vector<RgbaImage> pages);

    const PictureInfo& info() const override { return info_; }
    RgbaImage region(int page, int x0, int y0, int width, int height) override;
    // The page as it was given.
    Size eachRow(int page, double scale, const std::function<void(Size)>& start,
                 const RowSink& row) override;

  private:
    const RgbaImage& page(int number) const;
    std::string name_;
    PictureInfo info_;
    std::vector<RgbaImage> pages_;
};

}  // namespace qv::tool
