/*
 * Serves pixels that were decoded elsewhere through the PixelSource interface, either from pages
 * held in memory or from a callback that delivers rows on demand. Whether rows_ is set decides
 * between the two in both region and eachRow. Requests for pixels outside what is held end in an
 * input error naming the picture.
 */
#include "batch/rgba_source.h"

#include <algorithm>
#include <cstddef>

#include "batch/tool_error.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

constexpr size_t rgbaBytes = 4;
constexpr int stripRows = 16;

}  // namespace

RgbaSource::RgbaSource(std::string name, PictureInfo info, std::vector<RgbaPicture> pages)
    : name_(std::move(name)), info_(std::move(info)), pages_(std::move(pages)) {
    // The row offsets used later rely on this match. The product is taken in size_t, as rgbaBytes
    // comes first, so large sizes do not overflow int.
    for (const RgbaPicture& picture : pages_)
        if (picture.width < 1 || picture.height < 1 ||
            picture.rgba.size() != rgbaBytes * picture.width * picture.height)
            throw inputError(name_, toolText("the decoded pixels do not match their size"));
}

// pages_ stays empty here, so the count is kept apart. The callback must not be empty, or reads
// would fall back to pages_ and fail.
RgbaSource::RgbaSource(std::string name, PictureInfo info, int pages, RowReader rows)
    : name_(std::move(name)), info_(std::move(info)), pageCount_(pages), rows_(std::move(rows)) {}

const RgbaPicture& RgbaSource::page(int number) const {
    if (number < 0 || number >= static_cast<int>(pages_.size()))
        throw inputError(name_, toolText("frame {number} was not decoded", {{"number", number}}));
    return pages_[number];
}

RgbaPicture RgbaSource::region(int number, int x0, int y0, int width, int height) {
    if (!rows_) return cropped(page(number), x0, y0, width, height);
    RgbaPicture top;
    top.width = info_.width;
    // Rows are read from the top at full width, down to the region's last row. A region that ends
    // below the picture is cut short here and then refused by cropped.
    top.height = std::min(info_.height, y0 + height);
    top.rgba.resize(rgbaBytes * top.width * top.height);
    for (int y = 0; y < top.height; y += stripRows)
        rows_(number, y, std::min(stripRows, top.height - y),
              top.rgba.data() + rgbaBytes * static_cast<size_t>(y) * top.width);
    return cropped(top, x0, y0, width, height);
}

RgbaPicture RgbaSource::cropped(const RgbaPicture& picture, int x0, int y0, int width,
                                int height) const {
    // A page may hold just the top-left part that pixelsNeeded asked for, so the check is against
    // its own size, not that of info_.
    if (x0 < 0 || y0 < 0 || x0 + width > picture.width || y0 + height > picture.height)
        throw inputError(name_, toolText("the decoded pixels end at {width} x {height}",
                                         {{"width", picture.width}, {"height", picture.height}}));
    RgbaPicture part;
    part.width = width;
    part.height = height;
    part.rgba.reserve(rgbaBytes * width * height);
    for (int y = y0; y < y0 + height; ++y) {
        auto row =
            picture.rgba.begin() +
            static_cast<ptrdiff_t>(rgbaBytes * (static_cast<size_t>(y) * picture.width + x0));
        part.rgba.insert(part.rgba.end(), row, row + static_cast<ptrdiff_t>(rgbaBytes * width));
    }
    return part;
}

// The scale is ignored: giving the picture at full size is allowed, and the caller does the
// shrinking.
PixelSource::Size RgbaSource::eachRow(int number, double, const std::function<void(Size)>& start,
                                      const RowSink& row) {
    if (rows_) {
        if (number < 0 || number >= pageCount_)
            throw inputError(name_,
                             toolText("frame {number} was not decoded", {{"number", number}}));
        Size size{info_.width, info_.height};
        start(size);
        // One strip is reused throughout, so a row's pointer holds good only during its call. At
        // 1000 columns it takes 64,000 bytes, however tall the picture is.
        std::vector<uint8_t> strip(rgbaBytes * stripRows * size.width);
        for (int y = 0; y < size.height; y += stripRows) {
            // The last strip may be short: 40 rows come as 16, 16 and 8.
            int count = std::min(stripRows, size.height - y);
            rows_(number, y, count, strip.data());
            for (int r = 0; r < count; ++r)
                row(y + r, strip.data() + rgbaBytes * static_cast<size_t>(r) * size.width);
        }
        return size;
    }
    const RgbaPicture& picture = page(number);
    Size size{picture.width, picture.height};
    start(size);
    for (int y = 0; y < picture.height; ++y)
        row(y, picture.rgba.data() + rgbaBytes * static_cast<size_t>(y) * picture.width);
    return size;
}

}  // namespace qv::tool
