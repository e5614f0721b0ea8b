#include "batch/rgba_source.h"

#include <algorithm>
#include <cstddef>

#include "batch/tool_error.h"

namespace qv::tool {
namespace {

constexpr size_t rgbaBytes = 4;
constexpr int stripRows = 16;

}  // namespace

RgbaSource::RgbaSource(std::string name, PictureInfo info, std::vector<RgbaImage> pages)
    : name_(std::move(name)), info_(std::move(info)), pages_(std::move(pages)) {
    for (const RgbaImage& image : pages_)
        if (image.width < 1 || image.height < 1 ||
            image.rgba.size() != rgbaBytes * image.width * image.height)
            throw inputError(name_, "the decoded pixels do not match their size");
}

RgbaSource::RgbaSource(std::string name, PictureInfo info, int pages, RowReader rows)
    : name_(std::move(name)), info_(std::move(info)), pageCount_(pages), rows_(std::move(rows)) {}

const RgbaImage& RgbaSource::page(int number) const {
    if (number < 0 || number >= static_cast<int>(pages_.size()))
        throw inputError(name_, "frame " + std::to_string(number) + " was not decoded");
    return pages_[number];
}

RgbaImage RgbaSource::region(int number, int x0, int y0, int width, int height) {
    if (!rows_) return cropped(page(number), x0, y0, width, height);
    RgbaImage top;
    top.width = info_.width;
    top.height = std::min(info_.height, y0 + height);
    top.rgba.resize(rgbaBytes * top.width * top.height);
    for (int y = 0; y < top.height; y += stripRows)
        rows_(number, y, std::min(stripRows, top.height - y),
              top.rgba.data() + rgbaBytes * static_cast<size_t>(y) * top.width);
    return cropped(top, x0, y0, width, height);
}

RgbaImage RgbaSource::cropped(const RgbaImage& image, int x0, int y0, int width, int height) const {
    if (x0 < 0 || y0 < 0 || x0 + width > image.width || y0 + height > image.height)
        throw inputError(name_, "the decoded pixels end at " + std::to_string(image.width) + " x " +
                                    std::to_string(image.height));
    RgbaImage part;
    part.width = width;
    part.height = height;
    part.rgba.reserve(rgbaBytes * width * height);
    for (int y = y0; y < y0 + height; ++y) {
        auto row = image.rgba.begin() +
                   static_cast<ptrdiff_t>(rgbaBytes * (static_cast<size_t>(y) * image.width + x0));
        part.rgba.insert(part.rgba.end(), row, row + static_cast<ptrdiff_t>(rgbaBytes * width));
    }
    return part;
}

PixelSource::Size RgbaSource::eachRow(int number, double, const std::function<void(Size)>& start,
                                      const RowSink& row) {
    if (rows_) {
        if (number < 0 || number >= pageCount_)
            throw inputError(name_, "frame " + std::to_string(number) + " was not decoded");
        Size size{info_.width, info_.height};
        start(size);
        std::vector<uint8_t> strip(rgbaBytes * stripRows * size.width);
        for (int y = 0; y < size.height; y += stripRows) {
            int count = std::min(stripRows, size.height - y);
            rows_(number, y, count, strip.data());
            for (int r = 0; r < count; ++r)
                row(y + r, strip.data() + rgbaBytes * static_cast<size_t>(r) * size.width);
        }
        return size;
    }
    const RgbaImage& image = page(number);
    Size size{image.width, image.height};
    start(size);
    for (int y = 0; y < image.height; ++y)
        row(y, image.rgba.data() + rgbaBytes * static_cast<size_t>(y) * image.width);
    return size;
}

}  // namespace qv::tool
