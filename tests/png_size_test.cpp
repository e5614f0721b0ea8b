// The tool's PNGs against zlib's best level on the same rows, and read back as they were drawn.
#include <gtest/gtest.h>
#include <vips/vips.h>
#include <zlib.h>

#include "batch/index_picture.h"
#include "batch/shade_colours.h"
#include "batch/tool_files.h"
#include "support/headless_run.h"
#include "support/picture_maker.h"
#include "support/tool_run.h"
#include "tool/png_file.h"

namespace qv {
namespace {

using test::runTool;

// Joins the data of the IDAT chunks, since PNG lets one zlib stream be split over several. Starts
// after the 8 signature bytes and steps by 12 + length: 4 for the length, 4 for the type, the
// data, 4 for the CRC. An empty chunk still takes the 12 bytes the loop asks for.
std::vector<uint8_t> idatOf(const std::vector<uint8_t>& png) {
    std::vector<uint8_t> data;
    for (size_t at = 8; at + 12 <= png.size();) {
        // Big-endian; the top byte is widened first because 128 or more shifted by 24 does not fit
        // an int.
        size_t length =
            static_cast<size_t>(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
        if (std::equal(png.begin() + static_cast<ptrdiff_t>(at + 4),
                       png.begin() + static_cast<ptrdiff_t>(at + 8), "IDAT"))
            data.insert(data.end(), png.begin() + static_cast<ptrdiff_t>(at + 8),
                        png.begin() + static_cast<ptrdiff_t>(at + 8 + length));
        at += 12 + length;
    }
    return data;
}

// The size is the exact length expected: a longer stream fails here for want of room, a shorter
// one shrinks the result and fails the caller's size check.
std::vector<uint8_t> inflated(const std::vector<uint8_t>& stream, size_t size) {
    std::vector<uint8_t> out(size);
    uLongf length = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size())),
              Z_OK);
    out.resize(length);
    return out;
}

// The yardstick for the tool: the same bytes as one zlib stream at level 9. compressBound gives
// the worst case, so the buffer has room for data that does not shrink.
size_t zlibBestSize(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out(compressBound(static_cast<uLong>(data.size())));
    uLongf length = static_cast<uLongf>(out.size());
    EXPECT_EQ(compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), 9),
              Z_OK);
    return length;
}

// The picture's pixels through libvips, as RGB.
std::vector<uint8_t> vipsPixels(const std::vector<uint8_t>& png) {
    VipsImage* image = vips_image_new_from_buffer(png.data(), png.size(), "", nullptr);
    EXPECT_NE(image, nullptr) << vips_error_buffer();
    // EXPECT_NE does not leave the function, and ASSERT_NE cannot be used where a value is
    // returned, so null needs its own return.
    if (image == nullptr) return {};
    VipsImage* rgb = nullptr;
    EXPECT_EQ(vips_colourspace(image, &rgb, VIPS_INTERPRETATION_sRGB, nullptr), 0);
    size_t size = 0;
    // The caller owns the memory libvips returns here, so it is copied out and then freed with
    // g_free.
    auto* pixels = static_cast<uint8_t*>(vips_image_write_to_memory(rgb, &size));
    std::vector<uint8_t> out(pixels, pixels + size);
    g_free(pixels);
    g_object_unref(rgb);
    g_object_unref(image);
    return out;
}

// A photo's four logos, each imported another way, and the exports of them: within 5 % of
// zlib -9 on the same rows, and each pixel the grey of its cell's shade to both readers.
TEST(ToolPng, AsSmallAsZlibsBestAndReadBackAsDrawn) {
    test::TempFolder folder;
    folder.write("photo.jpg", test::photoJpeg(900, 600));
    // The order matters: each import after the first builds on the file the one before it wrote,
    // so P.LGO ends up with all four logos.
    const std::vector<std::vector<std::string>> imports{
        {"--logo", "0", "--fit", "--dither", "floyd-steinberg", "-o", "P0.LGO"},
        {"--logo", "1", "--fit", "--dither", "ordered", "--into", "P0.LGO", "-o", "P1.LGO"},
        {"--logo", "2", "--dither", "floyd-steinberg", "--into", "P1.LGO", "-o", "P2.LGO"},
        {"--logo", "3", "--fit=stretch", "--into", "P2.LGO", "-o", "P.LGO"}};
    for (const auto& options : imports) {
        std::vector<std::string> arguments{"import", "photo.jpg"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        ASSERT_EQ(runTool(arguments).status, 0);
    }
    const PictureStore store = tool::storeFromBytes("P.LGO", folder.read("P.LGO"));
    const tool::ShadePalette greys = tool::shadePalette(tool::ColourScheme::grey);
    const struct {
        std::vector<std::string> options;
        tool::Selection selection;
        int scale;
    } cases[] = {
        {.options = {"--scale", "16"}, .selection = {}, .scale = 16},
        {.options = {"--logo", "1", "--scale", "16"},
         .selection = {tool::Selection::logo, 1},
         .scale = 16},
        {.options = {"--logo", "2", "--scale", "16"},
         .selection = {tool::Selection::logo, 2},
         .scale = 16},
        {.options = {}, .selection = {}, .scale = 1},
        {.options = {"--frame", "5", "--scale", "3"},
         .selection = {tool::Selection::frame, 5},
         .scale = 3},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"export", "P.LGO", "-o", "out.png"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(testing::PrintToString(arguments));
        ASSERT_EQ(runTool(arguments).status, 0);
        const std::vector<uint8_t> png = folder.read("out.png");
        // Drawn straight from the store with no PNG between, this gives the size and shades the
        // file must show.
        const tool::IndexPicture drawn = tool::renderStore(store, c.selection, c.scale);
        // Four pixels to a byte, rounded up, plus the filter byte that starts a PNG row: a width
        // of 192 gives 49, 193 gives 50.
        const size_t rowBytes = (static_cast<size_t>(drawn.width) + 3) / 4 + 1;
        const std::vector<uint8_t> idat = idatOf(png);
        const std::vector<uint8_t> rows = inflated(idat, rowBytes * drawn.height);
        ASSERT_EQ(rows.size(), rowBytes * drawn.height);
        // The 5 % in whole numbers: if zlib needs 1000 bytes, 1050 pass and 1051 fail.
        EXPECT_LE(idat.size() * 100, zlibBestSize(rows) * 105)
            << idat.size() << " bytes, zlib -9 " << zlibBestSize(rows);
        // With two readers, an error that the tool's writer and reader share still shows up in
        // libvips.
        const tool::RgbaPicture decoded = tool::decodePng("out.png", png);
        const std::vector<uint8_t> viewed = vipsPixels(png);
        ASSERT_EQ(decoded.width, drawn.width);
        ASSERT_EQ(decoded.height, drawn.height);
        ASSERT_EQ(viewed.size(), drawn.pixels.size() * 3);
        // Counts wrong colour bytes, up to six per pixel over both readers, so a bad file gives
        // one failure instead of thousands; alpha is not compared.
        size_t differ = 0;
        for (size_t i = 0; i < drawn.pixels.size(); ++i) {
            const tool::Rgb8& grey = greys[drawn.pixels[i]];
            const uint8_t want[3] = {grey.r, grey.g, grey.b};
            for (size_t k = 0; k < 3; ++k)
                differ += (decoded.rgba[i * 4 + k] != want[k]) + (viewed[i * 3 + k] != want[k]);
        }
        EXPECT_EQ(differ, 0u);
    }
}

}  // namespace
}  // namespace qv
