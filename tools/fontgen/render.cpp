/*
 * Turns one character of a scalable font into a square black-and-white bitmap using FreeType. The
 * constructor opens the font and measures the capital H, which sets the scale for each later call.
 * body() then loads an outline in font units, fits it into the free area, rasterises it eight
 * times finer than the final cells, optionally strokes and blurs that grey image, and thresholds
 * it back to cells. Calls share FreeType's single glyph slot, so the outline is loaded afresh each
 * time and altered in place.
 */
#include "render.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace fontgen {
namespace {

constexpr int superSampling = 8;   // subcells per cell on each axis
constexpr double subpixel = 64.0;  // 26.6 fixed point

struct Box {
    double left, bottom, right, top;  // font units, y upwards
};

Box boxOf(const FT_Outline& outline) {
    // The control box also encloses off-curve points, so it may be larger than the visible ink but
    // never smaller.
    FT_BBox b;
    FT_Outline_Get_CBox(&outline, &b);
    return {static_cast<double>(b.xMin), static_cast<double>(b.yMin), static_cast<double>(b.xMax),
            static_cast<double>(b.yMax)};
}

// Three box blurs in a row come close to a Gaussian; radius in subcells.
void blur(std::vector<double>& grey, int side, int radius) {
    if (radius <= 0) return;
    std::vector<double> tmp(grey.size());
    for (int pass = 0; pass < 3; ++pass) {
        // Rows go into tmp because averaging in place would feed finished values into the next
        // sums. Subcells outside the square count as empty while the divisor stays the same: with
        // radius 1, a fully inked row gives 2/3 at its ends.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                double sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int xx = x + k;
                    if (xx >= 0 && xx < side) sum += grey[static_cast<size_t>(y * side + xx)];
                }
                tmp[static_cast<size_t>(y * side + x)] = sum / (2 * radius + 1);
            }
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                double sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int yy = y + k;
                    if (yy >= 0 && yy < side) sum += tmp[static_cast<size_t>(yy * side + x)];
                }
                grey[static_cast<size_t>(y * side + x)] = sum / (2 * radius + 1);
            }
    }
}

// Ink along the segment (x1, y1)-(x2, y2), `width` wide; subcells, y downwards.
void stroke(std::vector<double>& grey, int side, double x1, double y1, double x2, double y2,
            double width) {
    // The ends must differ, since length2 is a divisor below.
    const double dx = x2 - x1, dy = y2 - y1, length2 = dx * dx + dy * dy;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // t is the nearest point on the segment, 0 at the start and 1 at the end; clamping it
            // gives the stroke round ends.
            double t = std::clamp(((x + 0.5 - x1) * dx + (y + 0.5 - y1) * dy) / length2, 0.0, 1.0);
            double ex = x1 + t * dx - (x + 0.5), ey = y1 + t * dy - (y + 0.5);
            if (ex * ex + ey * ey <= width * width / 4) grey[static_cast<size_t>(y * side + x)] = 1;
        }
}

}  // namespace

struct FontRenderer::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    double capHeight = 0;  // font units

    // The glyph's outline in font units, emboldened by `embolden` font units.
    FT_Outline& load(int code, double embolden) {
        FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
            throw std::runtime_error("cannot load glyph " + std::to_string(code));
        FT_Outline& outline = face->glyph->outline;
        if (embolden > 0) {
            // FreeType takes whole units here, so a weight below half a font unit disappears.
            auto e = static_cast<FT_Pos>(std::lround(embolden));
            FT_Outline_EmboldenXY(&outline, e, e);
        }
        return outline;
    }
};

FontRenderer::FontRenderer(const std::string& fontFile) : impl_(new Impl) {
    if (FT_Init_FreeType(&impl_->library)) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(impl_->library, fontFile.c_str(), 0, &impl_->face))
        throw std::runtime_error("cannot read font " + fontFile);
    // Must come before any body() call, which divides by capHeight.
    Box h = boxOf(impl_->load('H', 0));
    impl_->capHeight = h.top - h.bottom;
}

FontRenderer::~FontRenderer() {
    // The face goes first, because closing the library also destroys the faces it still holds.
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
    delete impl_;
}

Bitmap FontRenderer::body(int code, const FitOptions& o) {
    Bitmap out(o.size);
    if (code == ' ') return out;
    const double scale = o.capCells / impl_->capHeight;  // cells per font unit
    // Cells become font units: with capCells 22 and a capital height of 1400, half a cell is about
    // 32 units.
    FT_Outline& outline = impl_->load(code, o.embolden / scale);
    if (outline.n_points == 0) return out;
    Box ink = boxOf(outline);

    // Cells, y downwards: capitals stand centred, on a common baseline.
    const double free = o.size - 2 * o.border;
    // With size 32 and capCells 22 the baseline lies at 27, so capitals span 5 to 27.
    const double baseline = (o.size + o.capCells) / 2;
    double sx = scale, sy = scale;
    double height = (ink.top - ink.bottom) * scale;
    // Too tall shrinks both axes; too wide, tested afterwards at the reduced scale, narrows only
    // sx and leaves the height alone.
    if (height > free) sx = sy = scale * free / height;
    double width = (ink.right - ink.left) * sx;
    if (width > free) sx *= free / width;
    double top = baseline - ink.top * sy;
    double bottom = baseline - ink.bottom * sy;
    // The height already fits the free area, so at most one of these shifts applies. A descender
    // reaching 32 in a 32-cell square with border 2 moves the glyph up by 2.
    if (top < o.border) top = o.border;
    if (bottom > o.size - o.border) top -= bottom - (o.size - o.border);
    double left = (o.size - (ink.right - ink.left) * sx) / 2;

    // Into subcells of 26.6, y upwards with the top of the square at `side`.
    const int side = o.size * superSampling;
    // Matrix entries are 16.16 fixed point, hence 65536.
    FT_Matrix m{static_cast<FT_Fixed>(std::lround(sx * superSampling * subpixel * 65536)), 0, 0,
                static_cast<FT_Fixed>(std::lround(sy * superSampling * subpixel * 65536))};
    // The top left corner of the ink moves to the origin first, so scaling leaves it there and the
    // last translation alone sets its place.
    FT_Outline_Translate(&outline, static_cast<FT_Pos>(-ink.left), static_cast<FT_Pos>(-ink.top));
    FT_Outline_Transform(&outline, &m);
    FT_Outline_Translate(
        &outline, static_cast<FT_Pos>(std::lround(left * superSampling * subpixel)),
        static_cast<FT_Pos>(std::lround((o.size - top) * superSampling * subpixel)));

    std::vector<unsigned char> buffer(static_cast<size_t>(side * side), 0);
    FT_Bitmap target{};
    target.rows = static_cast<unsigned>(side);
    target.width = static_cast<unsigned>(side);
    target.pitch = side;  // row 0 of the buffer is the top
    target.buffer = buffer.data();
    target.num_grays = 256;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    if (FT_Outline_Get_Bitmap(impl_->library, &outline, &target))
        throw std::runtime_error("cannot render glyph " + std::to_string(code));

    std::vector<double> grey(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i) grey[i] = buffer[i] / 255.0;
    if (code == '0' && o.zeroSlash > 0) {
        // A slashed zero, so that it cannot be taken for the letter O in a call sign.
        double w = (ink.right - ink.left) * sx, h = (ink.top - ink.bottom) * sy;
        // Runs from lower left to upper right, as y points down here; drawn before the blur so
        // that its edges are rounded too.
        stroke(grey, side, (left + 0.3 * w) * superSampling, (top + 0.8 * h) * superSampling,
               (left + 0.7 * w) * superSampling, (top + 0.2 * h) * superSampling,
               o.zeroSlash * superSampling);
    }
    // Rounding of 1 cell gives radius 4; below an eighth of a cell it becomes 0 and blur() does
    // nothing.
    blur(grey, side, static_cast<int>(std::lround(o.rounding * superSampling / 2)));
    for (int y = 0; y < o.size; ++y)
        for (int x = 0; x < o.size; ++x) {
            double sum = 0;
            for (int j = 0; j < superSampling; ++j)
                for (int i = 0; i < superSampling; ++i)
                    sum += grey[static_cast<size_t>((y * superSampling + j) * side +
                                                    x * superSampling + i)];
            // A cell is set when its 64 subcells average at least half ink, for example 32 full
            // ones. After the blur, outer corners fall below that and are rounded off.
            out.set(x, y, sum / (superSampling * superSampling) >= 0.5);
        }
    return out;
}

}  // namespace fontgen
