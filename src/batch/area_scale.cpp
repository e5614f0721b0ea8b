/*
 * Resamples a picture in two passes, so only the new picture is held. addRow averages a stored row
 * along its length into line_, then adds that line to each new line in sums_ that it overlaps,
 * weighted by its share. result turns the alpha-weighted sums back into plain colour. Every stored
 * row must be added exactly once before result is called, because the shares of a new line sum to
 * 1 only over all rows.
 */
#include "batch/area_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "batch/brightness.h"

namespace qv::tool {
namespace {

constexpr int channels = 4;
constexpr int opaque = 255;
constexpr float alphaMax = 255.0f;

const std::array<float, 256>& linearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int v = 0; v < 256; ++v) t[v] = linearOf(static_cast<uint8_t>(v));
        return t;
    }();
    return table;
}

// One line of `count` stored pixels, `stride` bytes apart, averaged into `to` new pixels:
// new pixel j covers [j * ratio, (j + 1) * ratio) of the line. Computed as it goes, so that
// a line of ten million pixels needs nothing beside it.
void averageLine(const uint8_t* first, ptrdiff_t stride, int count, int bands, int to, float* out) {
    const std::array<float, 256>& linear = linearTable();
    const bool grey = bands < 3, withAlpha = bands % 2 == 0;
    const double ratio = static_cast<double>(count) / to;
    const auto norm = static_cast<float>(1.0 / ratio);
    for (int j = 0; j < to; ++j) {
        // With 5 pixels into 2 the ratio is 2.5: new pixel 1 spans 2.5 to 5, taking half of pixel
        // 2 and all of 3 and 4, and 2.5 times the norm of 0.4 is 1. The limits here and below keep
        // rounding from reaching past the line's end.
        const double a = j * ratio, b = std::min<double>(count, (j + 1) * ratio);
        const int i0 = std::min(count - 1, static_cast<int>(a));
        const int i1 = std::max(i0, std::min(count - 1, static_cast<int>(std::ceil(b)) - 1));
        float sum[channels] = {};
        auto add = [&](int i, float weight) {
            const uint8_t* p = first + stride * i;
            const int alpha = withAlpha ? p[bands - 1] : opaque;
            // A fully transparent pixel adds neither colour nor weight, whatever its colour bands
            // hold.
            if (alpha == 0) return;
            const float w =
                alpha == opaque ? weight : weight * (static_cast<float>(alpha) / alphaMax);
            const float r = linear[p[0]];
            sum[0] += w * r;
            sum[1] += w * (grey ? r : linear[p[1]]);
            sum[2] += w * (grey ? r : linear[p[2]]);
            sum[3] += w;
        };
        // When enlarging, a new pixel can lie inside one stored pixel; taking two end pieces would
        // count it twice.
        if (i0 == i1) {
            add(i0, static_cast<float>(b - a));
        } else {
            add(i0, static_cast<float>(i0 + 1 - a));
            for (int i = i0 + 1; i < i1; ++i) add(i, 1.0f);
            add(i1, static_cast<float>(b - i1));
        }
        for (int c = 0; c < channels; ++c) out[channels * j + c] = sum[c] * norm;
    }
}

// The new lines that stored line `s` of `count` falls into, with its share of each.
template <class F>
void eachShare(int s, int count, int to, F f) {
    const double ratio = static_cast<double>(count) / to;
    const int first = static_cast<int>(std::floor(s / ratio));
    const int last = std::min(to - 1, static_cast<int>(std::ceil((s + 1) / ratio)) - 1);
    for (int j = std::max(0, first); j <= last; ++j) {
        double overlap = std::min<double>(s + 1, (j + 1) * ratio) - std::max<double>(s, j * ratio);
        if (overlap > 0) f(j, static_cast<float>(overlap / ratio));
    }
}

}  // namespace

AreaScaler::AreaScaler(int fromWidth, int fromHeight, int toWidth, int toHeight, int bands,
                       Orientation orientation)
    : fromWidth_(fromWidth),
      fromHeight_(fromHeight),
      toWidth_(toWidth),
      toHeight_(toHeight),
      bands_(bands),
      orientation_(orientation),
      line_(static_cast<size_t>(channels) * (orientation.transposed() ? toHeight : toWidth)),
      sums_(static_cast<size_t>(channels) * toWidth * toHeight) {}

void AreaScaler::addRow(int y, const uint8_t* pixels) {
    const int tag = orientation_.tag;
    const bool transposed = orientation_.transposed();
    // Along the stored row: the shown row, or the shown column when turned; reversed where
    // the turn runs it the other way.
    const bool reversed = transposed ? tag == 7 || tag == 8 : tag == 2 || tag == 3;
    // Whether stored rows count from the far edge of the shown picture: with tag 6, row 0 becomes
    // the last column.
    const bool across = transposed ? tag == 6 || tag == 7 : tag == 3 || tag == 4;
    const int to = transposed ? toHeight_ : toWidth_;
    const ptrdiff_t stride = reversed ? -bands_ : bands_;
    // Reversed, the walk starts at the row's last pixel and the negative stride steps back.
    const uint8_t* first =
        reversed ? pixels + static_cast<ptrdiff_t>(bands_) * (fromWidth_ - 1) : pixels;
    averageLine(first, stride, fromWidth_, bands_, to, line_.data());
    const int shown = across ? fromHeight_ - 1 - y : y;
    const int acrossTo = transposed ? toWidth_ : toHeight_;
    eachShare(shown, fromHeight_, acrossTo, [&](int j, float weight) {
        for (int k = 0; k < to; ++k) {
            const size_t at = transposed ? static_cast<size_t>(k) * toWidth_ + j
                                         : static_cast<size_t>(j) * toWidth_ + k;
            float* sum = sums_.data() + channels * at;
            const float* from = line_.data() + channels * k;
            for (int c = 0; c < channels; ++c) sum[c] += weight * from[c];
        }
    });
}

RgbaPicture AreaScaler::result() const {
    RgbaPicture picture;
    picture.width = toWidth_;
    picture.height = toHeight_;
    picture.rgba.resize(sums_.size());
    for (size_t i = 0; i < sums_.size(); i += channels) {
        float alpha = sums_[i + 3];
        // Dividing by alpha undoes the weighting; where everything was transparent the colour is
        // 0, which avoids dividing by zero.
        for (int c = 0; c < 3; ++c)
            picture.rgba[i + c] = alpha > 0 ? codeOf(sums_[i + c] / alpha) : 0;
        // Rounding can push the summed alpha slightly past 1, which would not fit a byte.
        picture.rgba[i + 3] =
            static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * alphaMax));
    }
    return picture;
}

}  // namespace qv::tool
