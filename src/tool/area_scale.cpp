/*
 * Resamples an RGBA picture by area averaging while seeing one source row at a time. The
 * constructor works out, for both axes, which new pixels a source column or row falls into and
 * with what weight. addRow squeezes a row through the column shares, then adds it to the running
 * sums through the row shares, and result turns the sums into bytes. The sums only grow, so every
 * source row has to be added exactly once before the result is complete.
 */
#include "tool/area_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tool/brightness.h"

namespace qv::tool {
namespace {

constexpr int channels = 4;
constexpr float alphaMax = 255.0f;

const std::array<float, 256>& linearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int v = 0; v < 256; ++v) t[v] = linearOf(static_cast<uint8_t>(v));
        return t;
    }();
    return table;
}

}  // namespace

// Source pixel i covers [i, i + 1); new pixel j covers [j * ratio, (j + 1) * ratio).
std::vector<std::vector<AreaScaler::Share>> AreaScaler::shares(int from, int to) {
    std::vector<std::vector<Share>> result(static_cast<size_t>(from));
    // Going from 3 to 2 pixels the ratio is 1.5. Source pixel 1 covers [1, 2) and overlaps new
    // pixels 0 and 1 by 0.5 each, so it gives each a weight of 0.5 / 1.5 = 1/3. The weights that
    // reach one new pixel add up to 1.
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < from; ++i) {
        int first = static_cast<int>(std::floor(i / ratio));
        int last = std::min(to - 1, static_cast<int>(std::ceil((i + 1) / ratio)) - 1);
        for (int j = std::max(0, first); j <= last; ++j) {
            double overlap =
                std::min<double>(i + 1, (j + 1) * ratio) - std::max<double>(i, j * ratio);
            if (overlap > 0) result[i].push_back({j, static_cast<float>(overlap / ratio)});
        }
    }
    return result;
}

AreaScaler::AreaScaler(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : toWidth_(toWidth),
      toHeight_(toHeight),
      columns_(shares(fromWidth, toWidth)),
      rows_(shares(fromHeight, toHeight)),
      row_(static_cast<size_t>(channels) * toWidth),
      sums_(static_cast<size_t>(channels) * toWidth * toHeight) {}

void AreaScaler::addRow(int y, const uint8_t* rgba) {
    const std::array<float, 256>& linear = linearTable();
    std::fill(row_.begin(), row_.end(), 0.0f);
    for (size_t x = 0; x < columns_.size(); ++x) {
        const uint8_t* p = rgba + channels * x;
        float alpha = p[3] / alphaMax;
        // A fully transparent pixel would add only zeros, so its shares are skipped.
        if (alpha == 0) continue;
        float pixel[channels] = {alpha * linear[p[0]], alpha * linear[p[1]], alpha * linear[p[2]],
                                 alpha};
        for (const Share& s : columns_[x])
            for (int c = 0; c < channels; ++c) row_[channels * s.to + c] += s.weight * pixel[c];
    }
    for (const Share& s : rows_[static_cast<size_t>(y)]) {
        float* sum = sums_.data() + static_cast<size_t>(channels) * toWidth_ * s.to;
        for (size_t i = 0; i < row_.size(); ++i) sum[i] += s.weight * row_[i];
    }
}

RgbaImage AreaScaler::result() const {
    RgbaImage image;
    image.width = toWidth_;
    image.height = toHeight_;
    image.rgba.resize(sums_.size());
    for (size_t i = 0; i < sums_.size(); i += channels) {
        float alpha = sums_[i + 3];
        // The sums are premultiplied, so dividing by alpha gives the colour back; with no alpha
        // there is nothing to divide by and the colour is 0.
        for (int c = 0; c < 3; ++c)
            image.rgba[i + c] = alpha > 0 ? codeOf(sums_[i + c] / alpha) : 0;
        image.rgba[i + 3] =
            static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * alphaMax));
    }
    return image;
}

}  // namespace qv::tool
