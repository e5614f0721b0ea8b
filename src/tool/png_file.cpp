/*
 * Decodes a PNG held in memory into 8-bit RGBA rows, whichever pixel kind the file stores.
 * decodePng drives libpng, which calls readBytes for input and onError on a fault; both work on
 * one ReadState, which keeps the read position and the first message. A fault jumps back into
 * decodePng, which frees libpng's structs before it throws the input error.
 */
#include "tool/png_file.h"

#include <png.h>

#include <cstring>
#include <memory>

#include "batch/tool_error.h"
#include "platform/tool_text.h"

namespace qv::tool {
namespace {

constexpr size_t signatureBytes = 8;
// Wider or taller pictures are refused before any memory is taken for them.
constexpr png_uint_32 maxSide = 16384;

struct ReadState {
    const std::vector<uint8_t>* bytes = nullptr;
    size_t position = 0;
    std::string message;
};

// The message is set before png_error so that onError keeps it. The position does not move on a
// failed read: with 100 bytes, position 96 and length 8, the error names byte 96.
void readBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    if (state->position + length > state->bytes->size()) {
        state->message = toolText("the file ends early");
        png_error(png, "the file ends early");
    }
    std::memcpy(data, state->bytes->data() + state->position, length);
    state->position += length;
}

template <class State>
void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<State*>(png_get_error_ptr(png));
    if (state->message.empty()) state->message = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

}  // namespace

bool looksLikePng(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= signatureBytes && png_sig_cmp(bytes.data(), 0, signatureBytes) == 0;
}

RgbaPicture decodePng(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (!looksLikePng(bytes)) throw inputError(name, byteAt(0), toolText("not a PNG file"));
    // These objects live on the heap because locals changed after setjmp have no certain value
    // once longjmp comes back; the pointers to them do not change.
    auto state = std::make_unique<ReadState>();
    state->bytes = &bytes;
    auto picture = std::make_unique<RgbaPicture>();
    auto rows = std::make_unique<std::vector<png_bytep>>();
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, state.get(), onError<ReadState>, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw ToolError{status::badInput, toolText("out of memory")};
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw inputError(name, byteAt(static_cast<long long>(state->position)), state->message);
    }
    png_set_read_fn(png, state.get(), readBytes);
    png_set_user_limits(png, maxSide, maxSide);
    png_read_info(png, info);
    int colourType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
        alpha = true;
    }
    if (depth == 16) png_set_scale_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    // Pixels without alpha or transparency get an opaque fourth byte, so every row has the 4 bytes
    // a pixel that rowBytes counts on.
    if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    picture->width = static_cast<int>(png_get_image_width(png, info));
    picture->height = static_cast<int>(png_get_image_height(png, info));
    size_t rowBytes = 4 * static_cast<size_t>(picture->width);
    picture->rgba.resize(rowBytes * static_cast<size_t>(picture->height));
    rows->resize(static_cast<size_t>(picture->height));
    // The pointers lead into rgba, so it must not be resized after this. At width 100, row 3
    // starts at byte 1200.
    for (int y = 0; y < picture->height; ++y) (*rows)[y] = picture->rgba.data() + rowBytes * y;
    png_read_image(png, rows->data());
    // Reads on to the end chunk, so a file cut after its last row fails too.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return std::move(*picture);
}

}  // namespace qv::tool
