/*
 * Connects the editor's picture load and save to the batch library by translating the choices into
 * its options. An import works on a copy of the store, and an export returns the encoded bytes
 * without touching the store.
 */
#include "app/native/native_pictures.h"

#include "batch/gif_film.h"
#include "batch/import_options.h"
#include "batch/index_picture.h"
#include "batch/shade_colours.h"
#include "batch/shade_png.h"
#include "batch/tool_error.h"
#include "decoders/import_picture.h"

namespace qv {

// The editor's choices are the tool's, in the same order.
static_assert(static_cast<int>(PictureFit::stretch) == static_cast<int>(tool::Fit::stretch));
// The import casts these choices by number. Comparing the last enumerators stops the build when
// one list grows or shrinks before them.
static_assert(static_cast<int>(PictureDither::ordered) == static_cast<int>(tool::Dither::ordered));

bool NativePictureFiles::importPicture(const std::string& name, InputFile& file,
                                       const PictureChoice& choice, PictureStore& store) {
    tool::ImportOptions options;
    options.film = choice.film;
    // A film import goes to the frames, so the logo number is set to 0 whatever the choice holds.
    options.logo = choice.film ? 0 : choice.logo;
    options.fit = static_cast<tool::Fit>(choice.fit);
    options.dither = static_cast<tool::Dither>(choice.dither);
    // A ToolError can come after part of the picture is in the store, so the caller's store is
    // replaced only when the import has finished.
    PictureStore imported = store;
    try {
        tool::importPicture(name, file, options, imported);
    } catch (const tool::ToolError&) {
        return false;
    }
    store = imported;
    return true;
}

std::vector<uint8_t> NativePictureFiles::exportPicture(const PictureStore& store,
                                                       PictureExport kind) {
    // PNG and GIF share the grey scheme, so a shade looks the same in both.
    const tool::ShadePalette palette = tool::shadePalette(tool::ColourScheme::grey);
    if (kind == PictureExport::gif) return tool::encodeFilmGif(store, 1, palette);
    return tool::encodeShadePng(tool::renderStore(store, {}, 1), palette);
}

}  // namespace qv
