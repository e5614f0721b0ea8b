#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// librsvg's handle, as its header declares it.
typedef struct _RsvgHandle RsvgHandle;

namespace qv::tool {

// An SVG picture drawn by librsvg straight into a canvas of the part that is needed, at the
// scale it is needed: libvips would draw tiles of 2000 x 2000 pixels, each element into each.
class SvgPicture {
  public:
    // `layered`: how many of its elements librsvg draws apart, each into a canvas of the whole
    // picture; a drawing whose canvases would take too long is refused.
    // `elements`: how many it has. Where the address space left cannot hold the drawing, it is
    // "out of memory" before librsvg starts.
    SvgPicture(std::string name, const std::vector<uint8_t>& text, long long layered,
               long long elements);
    ~SvgPicture();
    SvgPicture(const SvgPicture&) = delete;
    SvgPicture& operator=(const SvgPicture&) = delete;

    // Its own size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The size drawn at `scale`.
    int scaledWidth(double scale) const;
    int scaledHeight(double scale) const;

    // The columns x0.. and rows y0.. of the picture drawn at `scale`, row by row as 8-bit RGBA.
    void draw(double scale, int x0, int y0, int width, int height,
              const std::function<void(int y, const uint8_t* rgba)>& row) const;

  private:
    std::string name_;
    RsvgHandle* handle_ = nullptr;
    double viewWidth_ = 0, viewHeight_ = 0;
    int width_ = 0, height_ = 0;
    long long layered_ = 0, elements_ = 0;
    void checkLayers(double scale) const;
};

}  // namespace qv::tool
