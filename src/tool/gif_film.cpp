/*
 * Turns the frames of a picture store into one looping animated GIF held in memory. encodeFilmGif
 * opens a giflib encoder whose write callback appends to a byte vector, writes the screen with one
 * global palette, then the loop extension, then each frame in number order. giflib reports failure
 * by return value, so check and fail turn that into a ToolError, and the catch block releases the
 * encoder before the error travels on.
 */
#include "tool/gif_film.h"

#include <gif_lib.h>

#include <string>

#include "tool/index_image.h"
#include "tool/tool_error.h"

namespace qv::tool {
namespace {

constexpr int colourBits = 2;

// giflib takes a returned count other than the requested length as a write error, so the full
// length goes back.
int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

[[noreturn]] void fail(int error) {
    throw ToolError{status::badInput,
                    std::string("cannot encode the GIF: ") + GifErrorString(error)};
}

void check(GifFileType* gif, int result) {
    if (result == GIF_ERROR) fail(gif->Error);
}

void putLoopForever(GifFileType* gif) {
    static const char application[] = "NETSCAPE2.0";
    GifByteType loop[3] = {1, 0, 0};  // sub-block 1, repeat count 0: for ever
    check(gif, EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    check(gif, EGifPutExtensionBlock(gif, sizeof application - 1, application));
    check(gif, EGifPutExtensionBlock(gif, sizeof loop, loop));
    check(gif, EGifPutExtensionTrailer(gif));
}

void putFrame(GifFileType* gif, IndexImage& frame) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = filmFrameDelay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    size_t length = EGifGCBToExtension(&control, extension);
    check(gif, EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
    // No colour map is passed, so the frame uses the global one from the screen descriptor.
    check(gif, EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, nullptr));
    for (int y = 0; y < frame.height; ++y)
        check(gif, EGifPutLine(gif, frame.pixels.data() + static_cast<size_t>(y) * frame.width,
                               frame.width));
}

}  // namespace

std::vector<uint8_t> encodeFilmGif(const PictureStore& store, int scale,
                                   const ShadePalette& palette) {
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendBytes, &error);
    if (!gif) fail(error);
    GifColorType colours[shadeCount];
    for (int s = 0; s < shadeCount; ++s) colours[s] = {palette[s].r, palette[s].g, palette[s].b};
    ColorMapObject* map = GifMakeMapObject(shadeCount, colours);
    try {
        // Set before the screen descriptor, because that call writes the version header and
        // extensions need GIF89a.
        EGifSetGifVersion(gif, true);
        check(gif, EGifPutScreenDesc(gif, frameColumns * scale, PictureStore::rows * scale,
                                     colourBits, 0, map));
        putLoopForever(gif);
        for (int n = 0; n < frameCount; ++n) {
            IndexImage frame = renderStore(store, {Selection::frame, n}, scale);
            putFrame(gif, frame);
        }
    } catch (...) {
        GifFreeMapObject(map);
        // Closing can still write to bytes, so the vector must outlive the encoder. The result is
        // dropped to keep the first error.
        EGifCloseFile(gif, &error);
        throw;
    }
    GifFreeMapObject(map);
    // Closing writes the GIF trailer, so bytes is complete only after this succeeds.
    if (EGifCloseFile(gif, &error) == GIF_ERROR) fail(error);
    return bytes;
}

}  // namespace qv::tool
