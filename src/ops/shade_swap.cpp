#include "ops/shade_swap.h"

namespace qv {
namespace {

constexpr ShadeMap inversion = {3, 2, 1, 0};
constexpr int shadeCount = 4;
constexpr int permutationSum = 0 + 1 + 2 + 3;
constexpr int permutationProduct = 1 * 2 * 3 * 4;

}  // namespace

bool shadeMapFromKeys(const std::array<uint8_t, 4>& codes, ShadeMap& map) {
    int sum = 0, product = 1;
    for (int k = 0; k < shadeCount; ++k) {
        auto v = static_cast<uint8_t>(codes[k] - '1');
        if (v >= shadeCount) return false;
        sum += v;
        product *= v + 1;
        map[k] = v;
    }
    return sum == permutationSum && product == permutationProduct;
}

void applyShadeMap(Model& model, Area area, const ShadeMap& map) {
    ColumnSpan span = columnsOf(model, area);
    for (int x = span.first; x <= span.last; ++x)
        for (int y = model.state.firstRow; y <= lastRow; ++y)
            model.setPictureCell(x, y, map[model.pictureCell(x, y)]);
}

void invertShades(Model& model, Area area) {
    applyShadeMap(model, area, inversion);
}

}  // namespace qv
