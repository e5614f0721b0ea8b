/*
 * Replaces the shades of an area through a four-entry map, either the fixed inversion or one typed
 * as four keys. The typed keys are checked to be a permutation before any cell changes.
 */
#include "ops/shade_swap.h"

#include "picture/views.h"
#include "platform/translation.h"

namespace qv {
namespace {

const char* const invertMessage = N_("invertieren");
const char* const swapMessage = N_("Wechsel a b c d");
constexpr ShadeMap inversion = {3, 2, 1, 0};
constexpr int shadeCount = 4;
constexpr int permutationSum = 0 + 1 + 2 + 3;
constexpr int permutationProduct = 1 * 2 * 3 * 4;

void applyShadeMap(Editor& editor, ColumnSpan span, const ShadeMap& map) {
    for (int x = span.first; x <= span.last; ++x)
        for (int y = editor.state.firstRow; y <= lastRow; ++y)
            editor.setPictureCell(x, y, map[editor.pictureCell(x, y)]);
    redrawStrip(editor);
    redrawEditWindow(editor);
    clearMessageLine(editor);
}

}  // namespace

// On false the map may be partly filled, so it must not be used.
bool shadeMapFromKeys(const std::array<uint8_t, 4>& codes, ShadeMap& map) {
    int sum = 0, product = 1;
    for (int k = 0; k < shadeCount; ++k) {
        // Codes below "1" wrap to large values, "0" to 255, so one comparison rejects both sides.
        auto v = static_cast<uint8_t>(codes[k] - '1');
        if (v >= shadeCount) return false;
        sum += v;
        product *= v + 1;
        map[k] = v;
    }
    // Both tests are needed: "1144" has the sum 6 but the product 16, and "2223" has the product
    // 24 but the sum 5.
    return sum == permutationSum && product == permutationProduct;
}

void invertShades(Editor& editor, Area area) {
    showMessage(editor, tr(invertMessage));
    applyShadeMap(editor, columnsOf(editor, area), inversion);
}

void swapShadesDialogue(Editor& editor) {
    showMessage(editor, tr(swapMessage));
    // An extended key fills two places, its 0 and its scan code.
    std::array<uint8_t, 4> codes{};
    for (uint8_t& code : codes) code = editor.readKey();
    // If the fourth code opens an extended key, its scan code is still unread and would otherwise
    // count as the next key.
    if (codes.back() == keys::extended) editor.readKey();
    editor.takeKey();
    ShadeMap map{};
    if (!shadeMapFromKeys(codes, map)) return;
    applyShadeMap(editor, columnsOf(editor, Area::picture), map);
}

}  // namespace qv
