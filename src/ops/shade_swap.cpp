/*
 * Replaces shades through a four-entry table, which is either built from four key codes or the
 * fixed inversion.
 */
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
        // A code below '1' wraps round to a large value ('0' gives 255), so the one comparison
        // rejects both sides.
        auto v = static_cast<uint8_t>(codes[k] - '1');
        if (v >= shadeCount) return false;
        sum += v;
        product *= v + 1;
        map[k] = v;
    }
    // The sum alone would let 0, 0, 3, 3 pass with 6; its product 1 * 1 * 4 * 4 = 16 isn't 24.
    return sum == permutationSum && product == permutationProduct;
}

CellRect applyShadeMap(Model& model, const CellRect& region, const ShadeMap& map) {
    CellRect rows = workedRows(model, region);
    for (int x = rows.left; x <= rows.right; ++x)
        for (int y = rows.top; y <= rows.bottom; ++y)
            model.setPictureCell(x, y, map[model.pictureCell(x, y)]);
    return rows;
}

CellRect invertShades(Model& model, const CellRect& region) {
    return applyShadeMap(model, region, inversion);
}

}  // namespace qv
