#include "app/web/page_pictures.h"

#include <emscripten.h>

#include "model/store_layout.h"

// The picture's bytes into `store` (8192 bytes, the store it is imported into): 1 when the
// page's batch module made a store of them, 0 when it cannot read them.
// clang-format off
EM_ASYNC_JS(int, qv_page_import_picture, (const char* name, const uint8_t* bytes, int size,
                                          int logo, int film, int fit, int dither, uint8_t* store), {
    // The batch module's fields: logo, film, row0, fit, dither, invert, opaque, stretch.
    const made = await Module.qvBatch.importForEditor(
        UTF8ToString(name), HEAPU8.slice(bytes, bytes + size),
        [logo, film, 0, fit, dither, 0, 0, 0], HEAPU8.slice(store, store + 8192));
    if (!made) return 0;
    HEAPU8.set(made, store);
    return 1;
});

// The file's bytes the batch module makes of the store (gif: the film's GIF, else the PNG),
// kept for qv_page_exported; their count, 0 when none could be made.
EM_ASYNC_JS(int, qv_page_export_picture, (const uint8_t* store, int gif), {
    const made = await Module.qvBatch.exportForEditor(HEAPU8.slice(store, store + 8192), gif !== 0);
    Module.qvBatch.exported = made;
    return made ? made.length : 0;
});

EM_JS(void, qv_page_exported, (uint8_t* into), {
    HEAPU8.set(Module.qvBatch.exported, into);
    Module.qvBatch.exported = null;
});
// clang-format on

namespace qv {

bool PagePictureFiles::importPicture(const std::string& name, InputFile& file,
                                     const PictureChoice& choice, PictureStore& store) {
    file.seek(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(file.remaining()));
    file.read(bytes.data(), bytes.size());
    StoreBytes packed = packStore(store);
    if (!qv_page_import_picture(name.c_str(), bytes.data(), static_cast<int>(bytes.size()),
                                choice.film ? 0 : choice.logo, choice.film ? 1 : 0,
                                static_cast<int>(choice.fit), static_cast<int>(choice.dither),
                                packed.data()))
        return false;
    unpackStore(packed.data(), store);
    return true;
}

std::vector<uint8_t> PagePictureFiles::exportPicture(const PictureStore& store,
                                                     PictureExport kind) {
    StoreBytes packed = packStore(store);
    const int count = qv_page_export_picture(packed.data(), kind == PictureExport::gif ? 1 : 0);
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    if (count > 0) qv_page_exported(bytes.data());
    return bytes;
}

}  // namespace qv
