#include "app/web/page_clipboard.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "model/store_layout.h"

// clang-format off
EM_JS(void, qv_page_offer_clip, (const uint8_t* shades, int width, int height), {
    Module.qvPage.offerClip(HEAPU8.slice(shades, shades + width * height), width, height);
});

// The picture pasted since the last call, imported into logo 0 of the empty store `store`
// (8192 bytes) as "L" imports one; its width and height in pixels, or 0 for none.
EM_ASYNC_JS(int, qv_page_take_pasted, (uint8_t* store, int* width, int* height), {
    const pasted = Module.qvPage.takePasted();
    if (!pasted) return 0;
    const made = await Module.qvBatch.importForEditor(pasted.name, pasted.bytes,
                                                      [0, 0, 0, 0, 0, 0, 0, 0],
                                                      HEAPU8.slice(store, store + 8192));
    if (!made || !pasted.width || !pasted.height) return 0;
    HEAPU8.set(made, store);
    HEAP32[width >> 2] = pasted.width;
    HEAP32[height >> 2] = pasted.height;
    return 1;
});
// clang-format on

namespace qv {
namespace {

// As "L" places a picture: its top row on store row 1.
constexpr int pictureTop = 1;

}  // namespace

void PageClipboard::offer(const CellClip& clip) {
    if (clip.empty()) return;
    std::vector<uint8_t> shades;
    for (int r = 0; r < clip.height; ++r)
        for (int c = 0; c < clip.width; ++c) shades.push_back(clip.at(c, r));
    qv_page_offer_clip(shades.data(), clip.width, clip.height);
}

bool PageClipboard::take(CellClip& clip) {
    StoreBytes packed = packStore(PictureStore{});
    int width = 0, height = 0;
    if (!qv_page_take_pasted(packed.data(), &width, &height)) return false;
    PictureStore store;
    unpackStore(packed.data(), store);
    clip.width = std::min(width, PictureStore::columns);
    clip.height = std::min(height, PictureStore::rows - pictureTop);
    for (int r = 0; r < clip.height; ++r)
        for (int c = 0; c < clip.width; ++c) clip.set(c, r, store.cell(c, pictureTop + r, 0));
    return true;
}

}  // namespace qv
