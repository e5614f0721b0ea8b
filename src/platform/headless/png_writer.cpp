/*
 * Writes the screen through libpng as a palette image, copying the display's pixel numbers row by
 * row without converting them.
 */
#include "platform/headless/png_writer.h"

#include <png.h>

#include <cstdio>

namespace qv {

bool writeScreenPng(const Display& display, const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // When a later libpng call fails, it jumps back to this test with a non-zero value, so this
    // one branch does the clean-up for all of them.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, Display::width, Display::height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[Display::colours];
    // Adding 31 rounds to the nearest value: 32 gives 8191 / 63 = 130, and 63 gives 255.
    auto scale = [](uint8_t v) { return static_cast<png_byte>((v * 255 + 31) / 63); };
    for (int n = 0; n < Display::colours; ++n) {
        Rgb6 c = display.shownColour(n);
        palette[n] = {scale(c.r), scale(c.g), scale(c.b)};
    }
    png_set_PLTE(png, info, palette, Display::colours);
    png_write_info(png, info);
    for (int y = 0; y < Display::height; ++y)
        png_write_row(png, const_cast<png_bytep>(display.pixels() + y * Display::width));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only here, so a failing close counts as a failed write.
    return std::fclose(out) == 0;
}

}  // namespace qv
