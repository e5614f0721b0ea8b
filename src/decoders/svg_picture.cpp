/*
 * Draws an SVG through librsvg onto a cairo canvas and delivers it as rows of plain RGBA. The
 * constructor parses the text and fixes the picture's size; draw() can then render any rectangle
 * of it at any scale. Before parsing and before drawing, the memory needed is compared with the
 * address space left, as librsvg cannot report that it ran out. Text and element counts are
 * expected from a check made beforehand.
 */
#include "decoders/svg_picture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

#include "batch/tool_error.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

constexpr double svgDpi = 72.0;  // what libvips draws at, so sizes stay as they were
constexpr int rgbaBands = 4;
constexpr int alphaMax = 255;
// Canvas pixels cleared and blended for the elements drawn apart: about 3 s.
constexpr double maxLayerPixels = 2e9;

// librsvg aborts where an allocation fails, so a drawing starts only where the address space
// left (ulimit -v) holds what it takes: its elements, canvases and the libraries' own.
constexpr long long bytesPerElement = 2 << 10;
constexpr long long drawingSlack = 32LL << 20;

// Does nothing without a limit on address space or where the usage cannot be read. The first
// number in statm is the process's whole virtual size in pages, which is what RLIMIT_AS restricts.
void checkAddressSpace(long long needed) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
    long long pages = 0;
    std::ifstream statm("/proc/self/statm");
    if (!(statm >> pages)) return;
    long long used = pages * sysconf(_SC_PAGESIZE);
    if (static_cast<long long>(limit.rlim_cur) - used < needed)
        throw ToolError{status::badInput, toolText("out of memory")};
}

// Takes over the error and frees it; only its first line is kept.
std::string reasonOf(GError* error) {
    std::string text = error ? error->message : toolText("cannot be drawn");
    if (error) g_error_free(error);
    return text.substr(0, text.find('\n'));
}

// Rounds to the nearest pixel but gives at least one: 0.3 becomes 1, 2.5 becomes 3.
int sizeOf(double length) {
    return std::max(1, static_cast<int>(std::lround(length)));
}

}  // namespace

SvgPicture::SvgPicture(std::string name, const std::vector<uint8_t>& text, long long layered,
                       long long elements)
    : name_(std::move(name)), layered_(layered), elements_(elements) {
    checkAddressSpace(static_cast<long long>(text.size()) + elements_ * bytesPerElement +
                      drawingSlack);
    GError* error = nullptr;
    handle_ = rsvg_handle_new_from_data(text.data(), text.size(), &error);
    if (!handle_) throw inputError(name_, reasonOf(error));
    // Must precede the size query, as lengths in physical units depend on it: one inch comes out
    // as 72 pixels.
    rsvg_handle_set_dpi(handle_, svgDpi);
    double w = 0, h = 0;
    // Fails where width and height give no size in pixels, such as percentages; the viewBox then
    // supplies it.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_, &w, &h)) {
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox{};
        rsvg_handle_get_intrinsic_dimensions(handle_, nullptr, nullptr, nullptr, nullptr,
                                             &hasViewBox, &viewBox);
        if (!hasViewBox) {
            // The destructor does not run when a constructor throws, so the handle is released by
            // hand.
            g_object_unref(handle_);
            throw inputError(name_,
                             toolText("the picture states no size (width, height or viewBox)"));
        }
        w = viewBox.width, h = viewBox.height;
    }
    // Written as a negation so that a NaN is refused too.
    if (!(w > 0 && h > 0 && w < INT32_MAX && h < INT32_MAX)) {
        g_object_unref(handle_);
        throw inputError(name_, toolText("the picture has no size"));
    }
    // The unrounded size is kept for scaling: 10.4 at scale 2 gives 21, where the rounded 10 would
    // give 20.
    viewWidth_ = w, viewHeight_ = h;
    width_ = sizeOf(w), height_ = sizeOf(h);
}

SvgPicture::~SvgPicture() {
    g_object_unref(handle_);
}

int SvgPicture::scaledWidth(double scale) const {
    return sizeOf(viewWidth_ * scale);
}

int SvgPicture::scaledHeight(double scale) const {
    return sizeOf(viewHeight_ * scale);
}

// Each such element costs a canvas of the whole scaled picture, even if a small rectangle is
// drawn. At 2000 x 1000 pixels, 1000 of them just reach the limit.
void SvgPicture::checkLayers(double scale) const {
    double pixels = static_cast<double>(scaledWidth(scale)) * scaledHeight(scale);
    if (static_cast<double>(layered_) * pixels > maxLayerPixels)
        throw inputError(name_, toolText("{width} x {height} pixels drawn: too large; {count} "
                                         "elements with an opacity, a filter or a mask are "
                                         "each drawn into a canvas of that size, at most "
                                         "{most} pixels in all",
                                         {{"width", scaledWidth(scale)},
                                          {"height", scaledHeight(scale)},
                                          {"count", layered_},
                                          {"most", static_cast<long long>(maxLayerPixels)}}));
}

void SvgPicture::draw(double scale, int x0, int y0, int width, int height,
                      const std::function<void(int y, const uint8_t* rgba)>& row) const {
    checkLayers(scale);
    // The canvas and a layer at a time beside it; the elements are parsed by now.
    long long canvas = 4LL * scaledWidth(scale) * scaledHeight(scale);
    checkAddressSpace(4LL * width * height + (layered_ > 0 ? 2 * canvas : 0) + drawingSlack);
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw inputError(name_, toolText("out of memory"));
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
    cairo_rectangle(cr.get(), 0, 0, width, height);
    cairo_clip(cr.get());
    // Cairo applies the later scaling to points first, so x0 and y0 count drawn pixels: at scale 2
    // with x0 = 100, a point at 60 lands at 120 - 100 = 20.
    cairo_translate(cr.get(), -x0, -y0);
    cairo_scale(cr.get(), scale, scale);
    // In unscaled units, since the canvas already carries the scale.
    RsvgRectangle viewport{0, 0, viewWidth_, viewHeight_};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle_, cr.get(), &viewport, &error))
        throw inputError(name_, reasonOf(error));
    // Needed before the pixels are read directly from memory.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // One buffer serves all the rows, so the receiver must use or copy a row before it returns.
    std::vector<uint8_t> rgba(static_cast<size_t>(rgbaBands) * width);
    for (int y = 0; y < height; ++y) {
        // Cairo's pixels are premultiplied 32-bit words, alpha in the top byte.
        const auto* words =
            reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(stride) * y);
        for (int x = 0; x < width; ++x) {
            uint32_t w = words[x];
            uint32_t a = w >> 24;
            uint8_t* p = rgba.data() + rgbaBands * x;
            for (int c = 0; c < 3; ++c) {
                uint32_t v = (w >> (16 - 8 * c)) & 0xff;
                // Undoes the premultiplication with rounding: v = 64 at a = 128 gives (64 * 255 +
                // 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero; the
                // minimum keeps the result within a byte.
                p[c] = a == 0 ? 0
                              : static_cast<uint8_t>(
                                    std::min<uint32_t>(alphaMax, (v * alphaMax + a / 2) / a));
            }
            p[3] = static_cast<uint8_t>(a);
        }
        // Rows are numbered within the whole scaled picture, not within the canvas.
        row(y0 + y, rgba.data());
    }
}

}  // namespace qv::tool
