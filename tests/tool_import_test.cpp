// quenvard-tool import of pictures of every format, fitted, as users bring them: shades
// compared with what other programs made or measured.
#include <gtest/gtest.h>
#include <malloc.h>
#include <tiffio.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "batch/shade_png.h"
#include "batch/tool_files.h"
#include "support/child_run.h"
#include "support/headless_run.h"
#include "support/hostile_pictures.h"
#include "support/picture_maker.h"
#include "support/sanitized.h"
#include "support/tool_run.h"
#include "tool/png_file.h"

namespace qv {
namespace {

using test::runTool;
using test::TempFolder;

void copyFixture(const std::string& name) {
    std::filesystem::copy_file(std::string(QUENVARD_SOURCE_DIR "/tests/fixtures/tool/") + name,
                               name);
}

PictureStore readStore(const TempFolder& folder, const std::string& name) {
    return tool::storeFromBytes(name, folder.read(name));
}

// Shade 2 in every cell: what an import changes shows against it.
void writeBase(const TempFolder& folder) {
    folder.write("BASE.LGO", std::vector<uint8_t>(8192, 0xAA));
}

// Imports `args` (the picture first) into BASE.LGO and returns the store written.
PictureStore imported(const TempFolder& folder, std::vector<std::string> args,
                      std::string* out = nullptr) {
    args.insert(args.begin(), "import");
    for (const char* a : {"--into", "BASE.LGO", "-o", "OUT.LGO"}) args.emplace_back(a);
    test::ToolResult result = runTool(args);
    EXPECT_EQ(result.status, 0) << result.err;
    if (out) *out = result.out;
    return readStore(folder, "OUT.LGO");
}

// Stripes of white, black, red, green, blue and the greys 40, 100, 150, 230: luminance makes
// green light, in every format; a BMP other than the editor's own 4-bit one read without
// options too (the editor's equal weights would make green as dark as red and blue).
TEST(ToolImport, EveryFormatGivesTheShadesOfItsBrightness) {
    const std::vector<int> luminance{0, 3, 2, 0, 2, 3, 2, 1, 0};
    const struct {
        std::vector<std::string> args;
        std::vector<int> shades;
        int firstRow = 1;
    } cases[] = {
        {{"stripes.png"}, luminance},
        {{"stripes.jpg"}, luminance},
        {{"stripes.gif"}, luminance},
        {{"stripes.webp"}, luminance},
        {{"stripes.tif"}, luminance},
        {{"stripes.svg"}, luminance},
        {{"stripes24.bmp"}, luminance},
        {{"stripes-rle8.bmp"}, luminance},
        {{"stripes32.bmp"}, luminance},
        {{"stripes4.bmp", "--row0"}, luminance, 0},
        // Red (127.1) inverted is 127.9, past the midway 127.5 between dark and light grey.
        {{"stripes.png", "--invert"}, {3, 0, 1, 3, 1, 0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0]);
        TempFolder folder;
        copyFixture(c.args[0]);
        writeBase(folder);
        std::string out;
        PictureStore store = imported(folder, c.args, &out);
        EXPECT_NE(out.find("144 x 16 pixels"), std::string::npos) << out;
        for (int i = 0; i < 9; ++i)
            for (int y : {0, 8, 15})
                EXPECT_EQ(store.cell(16 * i + 8, c.firstRow + y, 0), c.shades[i])
                    << "stripe " << i << ", row " << y;
        EXPECT_EQ(store.cell(144, c.firstRow, 0), 2) << "beside the picture";
        EXPECT_EQ(store.cell(8, c.firstRow + 16, 0), 2) << "below the picture";
    }
}

// A white ring and bar on transparent, 606 x 256, as a PNG and as the SVG it was drawn from:
// fitted to 73 x 31 in the middle of the logo, the white in shade 1, all else shade 0.
TEST(ToolImport, WhiteLogoOnTransparentShows) {
    for (const char* file : {"logo-white.png", "logo-white.svg"}) {
        SCOPED_TRACE(file);
        TempFolder folder;
        copyFixture(file);
        writeBase(folder);
        std::string out;
        PictureStore store = imported(folder, {file, "--fit"}, &out);
        EXPECT_NE(out.find("606 x 256 pixels, " + std::string(file[11] == 'p' ? "PNG" : "SVG") +
                           ", scaled to 73 x 31 into logo 0, store rows 1..31\nnothing clipped\n"),
                  std::string::npos)
            << out;
        const int left = (256 - 73) / 2;
        auto cell = [&](double x, double y) {  // at a point of the picture
            return store.cell(left + static_cast<int>(x * 73 / 606),
                              1 + static_cast<int>(y * 31 / 256), 0);
        };
        EXPECT_EQ(cell(430, 128), 1) << "bar";
        EXPECT_EQ(cell(128, 28), 1) << "ring, top";
        EXPECT_EQ(cell(28, 128), 1) << "ring, left";
        EXPECT_EQ(cell(128, 128), 0) << "inside the ring";
        EXPECT_EQ(cell(430, 40), 0) << "above the bar";
        for (int y = 1; y < 32; ++y)
            for (int x = 0; x < 256; ++x) ASSERT_LE(store.cell(x, y, 0), 1) << x << "," << y;
        EXPECT_EQ(store.cell(10, 0, 0), 2) << "row 0 is not the picture's";
        EXPECT_EQ(store.cell(10, 10, 1), 2) << "other logos stay";

        // Without --fit the top-left 256 x 31 pixels, clipped as ever.
        PictureStore clipped = imported(folder, {file}, &out);
        EXPECT_NE(out.find("clipped: columns 256..605, rows 31..255"), std::string::npos) << out;
        EXPECT_EQ(clipped.cell(128, 1 + 28, 0), 1) << "ring, top";
        EXPECT_EQ(clipped.cell(128, 1 + 3, 0), 0) << "above the ring";
    }
}

// A black frame on white (JPEG): shade 3 on shade 0; stretched, it fills the logo.
TEST(ToolImport, DarkLogoOnWhiteFitsAndStretches) {
    TempFolder folder;
    copyFixture("logo-dark.jpg");
    writeBase(folder);
    PictureStore store = imported(folder, {"logo-dark.jpg", "--fit"});
    const int left = (256 - 62) / 2;
    auto cell = [&](const PictureStore& s, int width, int x0, double x, double y) {
        return s.cell(x0 + static_cast<int>(x * width / 400), 1 + static_cast<int>(y * 31 / 200),
                      0);
    };
    EXPECT_EQ(cell(store, 62, left, 80, 60), 3) << "frame";
    EXPECT_EQ(cell(store, 62, left, 200, 100), 0) << "inside";
    EXPECT_EQ(cell(store, 62, left, 20, 100), 0) << "white around";
    EXPECT_EQ(store.cell(left - 1, 16, 0), 0) << "left of the picture, cleared";
    EXPECT_EQ(store.cell(left + 62, 16, 0), 0) << "right of the picture, cleared";

    PictureStore stretched = imported(folder, {"logo-dark.jpg", "--fit=stretch"});
    EXPECT_EQ(cell(stretched, 256, 0, 80, 60), 3);
    EXPECT_EQ(cell(stretched, 256, 0, 340, 60), 3);
    EXPECT_EQ(cell(stretched, 256, 0, 380, 60), 0);
    EXPECT_EQ(cell(stretched, 256, 0, 200, 100), 0);
}

// A photo fitted to 47 x 31 against ImageMagick's area-averaged Rec. 709 luminance of it:
// the shade of the nearest export grey but for a few cells midway between two, and those one
// shade apart.
TEST(ToolImport, PhotoShadesAgreeWithImageMagick) {
    TempFolder folder;
    copyFixture("photo.jpg");
    writeBase(folder);
    PictureStore store = imported(folder, {"photo.jpg", "--fit"});
    std::ifstream in(QUENVARD_SOURCE_DIR "/tests/fixtures/tool/photo-ref.pgm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    ASSERT_EQ(width, 47);
    ASSERT_EQ(height, 31);
    const int left = (256 - 47) / 2;
    int differ = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int grey = in.get();
            int expected = 3 - (grey * 3 + 127) / 255;
            int shade = store.cell(left + x, 1 + y, 0);
            ASSERT_LE(std::abs(shade - expected), 1) << x << "," << y;
            differ += shade != expected;
        }
    EXPECT_LE(differ, width * height / 50);
}

// A picture made of shades (the export's greys) of the given size.
template <class F>
void writePicture(const TempFolder& folder, int width, int height, F f) {
    tool::IndexPicture image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.push_back(static_cast<uint8_t>(f(x, y)));
    folder.write("in.png",
                 tool::encodeShadePng(image, tool::shadePalette(tool::ColourScheme::grey)));
}

// Where a black picture lands: the scaled picture shade 3, the rest of the target shade 0,
// everything outside the target as it was.
TEST(ToolImport, FitKeepsTheAspectAndCentres) {
    const struct {
        int width, height;
        std::vector<std::string> options;
        int x0, y0, columns, rows;  // the picture in the store
        int boxTop;
    } cases[] = {
        {100, 100, {"--fit"}, 112, 1, 31, 31, 1},
        {100, 100, {"--fit", "--row0"}, 112, 0, 32, 32, 0},
        {100, 100, {"--fit=stretch"}, 0, 1, 256, 31, 1},
        {20, 1, {"--fit"}, 0, 10, 256, 13, 1},  // enlarged, 256 x 12.8
        {1000, 10, {"--fit"}, 0, 15, 256, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " " +
                     c.options.back());
        TempFolder folder;
        writeBase(folder);
        writePicture(folder, c.width, c.height, [](int, int) { return 3; });
        std::vector<std::string> args{"in.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        PictureStore store = imported(folder, args);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 256; ++x) {
                bool picture = x >= c.x0 && x < c.x0 + c.columns && y >= c.y0 && y < c.y0 + c.rows;
                int expected = picture ? 3 : y >= c.boxTop ? 0 : 2;
                ASSERT_EQ(store.cell(x, y, 0), expected) << x << "," << y;
            }
    }
}

// What export writes comes back the same through import: the four logos, and a film's
// 4 x 4 sheet of frames, each band's rows store rows 0..31. Without --row0 store row 0 stays
// empty, as the editor keeps it.
TEST(ToolImport, SheetsRoundTrip) {
    const struct {
        const char* name;
        std::vector<std::string> options;
        bool row0Inked;  // the file holds ink in row 0 of its pictures
    } cases[] = {
        {.name = "LOGOS.LGO", .options = {}, .row0Inked = false},
        {.name = "LOGOS.LGO", .options = {"--logos"}, .row0Inked = false},
        {.name = "LOGOS.LGO", .options = {"--row0"}, .row0Inked = true},
        {.name = "FRAMES.FLM", .options = {"--film"}, .row0Inked = false},
        {.name = "FRAMES.FLM", .options = {"--film", "--row0"}, .row0Inked = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.row0Inked ? " with row 0" : ""));
        TempFolder folder;
        PictureStore store;
        for (int z = 0; z < PictureStore::planes; ++z)
            for (int y = c.row0Inked ? 0 : 1; y < PictureStore::rows; ++y)
                for (int x = 0; x < PictureStore::columns; ++x)
                    store.setCell(x, y, z, static_cast<uint8_t>((x * 7 + y * 3 + z * 5) % 4));
        folder.write(c.name, tool::storeBytes(store));
        ASSERT_EQ(runTool({"export", c.name, "-o", "sheet.png"}).status, 0);
        std::vector<std::string> args{"import", "sheet.png", "-o", "BACK"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        test::ToolResult result = runTool(args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find("nothing clipped"), std::string::npos) << result.out;
        EXPECT_EQ(folder.read("BACK"), folder.read(c.name));
    }
}

// A strip of four frames, 256 x 32: four 64 x 32 frames, no row spilled into frames 4..7;
// ink in its top row is said to stay out of store row 0.
TEST(ToolImport, StripOfFourFramesKeepsItsRows) {
    TempFolder folder;
    writePicture(folder, 256, 32, [](int x, int y) { return (x / 64 + y) % 4; });
    test::ToolResult result = runTool({"import", "in.png", "--film", "-o", "OUT.FLM"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("64 x 32 pictures into frames 0..3, store rows 1..31"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("clipped: row 0 of each picture"), std::string::npos) << result.out;
    PictureStore store = readStore(folder, "OUT.FLM");
    for (int frame = 0; frame < 16; ++frame)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                int expected = frame < 4 && y > 0 ? (frame + y) % 4 : 0;
                ASSERT_EQ(store.cell(64 * (frame % 4) + x, y, frame / 4), expected)
                    << "frame " << frame << " cell " << x << "," << y;
            }
}

// Black and white pixels in 2 x 2 checks, halved: each cell averages two of each, in linear
// light half as bright as white, which is the sRGB grey 188 and shade 1. Point sampling would
// give only 0 and 3, averaging the coded values grey 128 and shade 2.
TEST(ToolImport, FitAveragesAreasInLinearLight) {
    TempFolder folder;
    writeBase(folder);
    writePicture(folder, 512, 62, [](int x, int y) { return (x + y) % 2 == 0 ? 0 : 3; });
    PictureStore store = imported(folder, {"in.png", "--fit"});
    for (int y = 1; y < 32; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(store.cell(x, y, 0), 1) << x << "," << y;
}

// Three frames, white, grey 150 and black, 128 x 62: an animated GIF's frames clipped, an
// animated WebP's fitted, into film frames 0..2; frame 3 keeps its shades. Without --film the
// first frame is the picture.
TEST(ToolImport, AnimationFramesBecomeFilmFrames) {
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"anim.gif", "--film"},
         "anim.gif: 128 x 62 pixels, GIF, 3 frames into frames 0..2, store rows 1..31\n"
         "clipped: columns 64..127, rows 31..61\n"},
        {{"anim.webp", "--film", "--fit"},
         "anim.webp: 128 x 62 pixels, WebP, 3 frames, scaled to 64 x 31 into frames 0..2, "
         "store rows 1..31\nnothing clipped\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        TempFolder folder;
        copyFixture(c.args[0]);
        writeBase(folder);
        std::string out;
        PictureStore store = imported(folder, c.args, &out);
        EXPECT_EQ(out, c.said);
        const int shades[] = {0, 1, 3};
        for (int frame = 0; frame < 3; ++frame)
            for (int y = 1; y < 32; ++y)
                for (int x = 0; x < 64; ++x)
                    ASSERT_EQ(store.cell(64 * frame + x, y, 0), shades[frame])
                        << "frame " << frame << " " << x << "," << y;
        EXPECT_EQ(store.cell(64 * 3 + 5, 5, 0), 2) << "frame 3";
        EXPECT_EQ(store.cell(5, 0, 0), 2) << "row 0";
    }
    // Into a logo: the first frame.
    TempFolder folder;
    copyFixture("anim.gif");
    writeBase(folder);
    std::string out;
    PictureStore store = imported(folder, {"anim.gif", "--invert"}, &out);
    EXPECT_NE(out.find("anim.gif: 128 x 62 pixels, GIF, the first of 3 frames, into logo 0"),
              std::string::npos)
        << out;
    EXPECT_EQ(store.cell(100, 10, 0), 3) << "white, inverted";
}

// A TIFF whose only strip is compressed: libtiff would decode its 27 MB at once.
TEST(ToolImport, TiffOfOneCompressedStripIsRefusedPastItsShare) {
    TempFolder folder;
    const uint32_t side = 3000;
    TIFF* tiff = TIFFOpen("strip.tif", "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, side);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, side);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, side);
    std::vector<uint8_t> row(3 * side, 0x80);
    for (uint32_t y = 0; y < side; ++y) ASSERT_EQ(TIFFWriteScanline(tiff, row.data(), y, 0), 1);
    TIFFClose(tiff);
    test::ToolResult result = runTool({"import", "strip.tif", "--fit", "-o", "OUT.LGO"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "quenvard-tool: strip.tif: 3000 x 3000 pixels: too large; its compressed strips or "
              "tiles of 27000000 bytes are decoded whole, at most 25165824 bytes\n");
    EXPECT_FALSE(folder.exists("OUT.LGO"));
}

// From a pipe the picture is read to its end first, so that the decoder can go back to the
// start for each frame.
TEST(ToolImport, PicturesFromStandardInput) {
    for (const char* file : {"anim.gif", "logo-dark.jpg"}) {
        SCOPED_TRACE(file);
        TempFolder folder;
        copyFixture(file);
        test::ChildRun run;
        run.argv = {QUENVARD_TOOL, "import", "-", "--film", "--fit", "-o", "OUT.FLM"};
        run.ownHome = false;
        std::vector<uint8_t> picture = folder.read(file);
        run.input = std::string(picture.begin(), picture.end());
        run.outputFile = "out.txt";
        run.errorToOutput = true;
        ASSERT_EQ(test::runChild(run).status, 0);
        std::vector<uint8_t> said = folder.read("out.txt");
        EXPECT_EQ(std::string(said.begin(), said.begin() + 16), "standard input: ");
        PictureStore store = readStore(folder, "OUT.FLM");
        EXPECT_EQ(store.cell(12, 10, 0), file[0] == 'a' ? 0 : 3) << "frame 0";
    }
}

// The tool run as a child: how it ended and its peak resident memory in KiB.
struct ChildUsage {
    int status = -1;  // the exit status; -1 for a signal
    long peakKiB = 0;
};

ChildUsage runMeasured(const std::vector<std::string>& arguments) {
    test::ChildRun run;
    run.argv = {QUENVARD_TOOL};
    run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
    run.ownHome = false;
    run.outputFile = "tool-out.txt";
    run.errorFile = "tool-err.txt";
    test::ChildResult result = test::runChild(run);
    return {result.status, result.peakKiB};
}

long peakKiB(const std::vector<std::string>& arguments) {
    ChildUsage usage = runMeasured(arguments);
    EXPECT_EQ(usage.status, 0);
    return usage.peakKiB;
}

std::string readText(const TempFolder& folder, const std::string& name) {
    std::vector<uint8_t> bytes = folder.read(name);
    return {bytes.begin(), bytes.end()};
}

// Every hostile input is imported or refused, within 128 MiB (its time is in the benchmarks):
// what a decoder decodes inside another (a PNG in an SVG) and what a small file unpacks to.
TEST(ToolMemory, HostileInputsAreImportedOrRefusedWithin128MiB) {
    if (test::sanitized) GTEST_SKIP() << "peak memory is not the program's under AddressSanitizer";
    const std::map<std::string, std::pair<int, std::string>> expected{
        {"embedded.svg", {1, "its embedded pictures hold more than 4194304 pixels"}},
        {"embedded.svg --fit", {1, "its embedded pictures hold more than 4194304 pixels"}},
        {"groups.svgz", {1, "more than 20000 elements"}},
        {"rectangles.svgz --fit", {1, "more than 16777216 bytes unpacked"}},
        {"wide.png --fit", {0, ""}},
        {"square.png --fit", {1, "32768 x 32768 pixels: too large; at most 268435456 pixels"}},
        {"lossless.webp --fit", {1, "a lossless WebP picture is decoded whole"}},
        {"translucent.svg --fit", {0, ""}},
        {"translucent.svg", {1, "elements with an opacity, a filter or a mask"}},
        {"fits-embedded.svg", {0, ""}},
        {"edge.png --fit", {0, ""}},
        {"uses.svg", {1, "exceeded more than 500000 referenced elements"}},
    };
    TempFolder folder;
    // Made in a child, so that this process, which the tool is forked from, stays small.
    test::ChildRun maker;
    maker.function = [&] {
        for (const test::HostileCase& c : test::hostileCases())
            if (!folder.exists(c.file)) folder.write(c.file, test::hostilePicture(c.file));
        return 0;
    };
    ASSERT_EQ(test::runChild(maker).status, 0);
    for (const auto& [input, outcome] : expected) {
        SCOPED_TRACE(input);
        std::vector<std::string> args{"import"};
        std::istringstream words(input);
        for (std::string w; words >> w;) args.push_back(w);
        ASSERT_TRUE(folder.exists(args[1]));
        args.insert(args.end(), {"-o", "OUT.LGO"});
        ChildUsage usage = runMeasured(args);
        EXPECT_EQ(usage.status, outcome.first) << readText(folder, "tool-err.txt");
        EXPECT_LT(usage.peakKiB, 128 * 1024);
        std::string err = readText(folder, "tool-err.txt");
        if (outcome.first == 0)
            EXPECT_EQ(err, "");
        else
            EXPECT_EQ(err.rfind("quenvard-tool: " + args[1] + ": ", 0), 0u) << err;
        EXPECT_NE(err.find(outcome.second), std::string::npos) << err;
    }
}

// Memory holds the rows in work and what lands in the store, not the picture: a 32 KB PNG that
// declares 16384 x 16384 pixels, clipped or scaled, a 6000 x 4000 photo as a JPEG and as a
// 72 MB TIFF, and the largest BMP and progressive JPEG, which are decoded whole.
TEST(ToolMemory, EveryPicturePeaksBelow64MiB) {
    // The sanitizer's shadow memory is counted as the tool's.
    if (test::sanitized) GTEST_SKIP() << "peak memory is not the program's under AddressSanitizer";
    TempFolder folder;
    copyFixture("huge.png");
    // A child measures from the size of the process it was forked from, so this one stays
    // small: the photo is made in a child of its own.
    test::ChildRun maker;
    maker.function = [&] {
        folder.write("photo.jpg", test::photoJpeg(6000, 4000));
        folder.write("photo.bmp", test::photoBmp(2048, 2048));
        folder.write("photo.tif", test::photoTiff(6000, 4000));
        folder.write("progressive.jpg", test::photoJpegProgressive(3264, 2448));
        return 0;
    };
    ASSERT_EQ(test::runChild(maker).status, 0);
    const std::vector<std::string> cases[] = {
        {"import", "huge.png", "-o", "OUT.LGO"},
        {"import", "huge.png", "--fit", "-o", "OUT.LGO"},
        {"import", "photo.jpg", "--fit", "--dither", "floyd-steinberg", "-o", "OUT.LGO"},
        {"import", "photo.jpg", "-o", "OUT.LGO"},
        {"import", "photo.tif", "--fit", "-o", "OUT.LGO"},        // 72 MB, read a piece at a time
        {"import", "photo.bmp", "--fit", "-o", "OUT.LGO"},        // the largest BMP held whole
        {"import", "progressive.jpg", "--fit", "-o", "OUT.LGO"},  // the largest held whole
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[1] + " " + args[2]);
        EXPECT_LT(peakKiB(args), 64 * 1024);
    }
}

// Under an address-space limit of 256 MiB (ulimit -v) the largest pictures still import; where
// the memory runs out (a pipe's 60 MB are held whole, and 160 MiB leave no room for them) the
// tool says so and ends with status 1, not with an abort.
TEST(ToolMemory, AnAddressSpaceLimitIsMetOrSaid) {
    if (test::sanitized) GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space";
    TempFolder folder;
    copyFixture("huge.png");
    copyFixture("photo.jpg");
    const std::string tool = QUENVARD_TOOL;
    auto limited = [&](const char* bytes, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"prlimit", std::string("--as=") + bytes, tool});
        return arguments;
    };
    for (const char* name : {"rectangles.svgz", "translucent.svg"})
        folder.write(name, test::hostilePicture(name));
    const struct {
        std::vector<std::string> argv;
        size_t zeros;  // this many zero bytes on a pipe as standard input
        int status;
        std::string said;
    } cases[] = {
        {limited("268435456", {"import", "huge.png", "--fit", "-o", "OUT.LGO"}), 0, 0, ""},
        {limited("268435456", {"import", "photo.jpg", "--fit", "--film", "-o", "OUT.FLM"}), 0, 0,
         ""},
        // A pipe is copied aside, out of the tool's memory, and then read as a file.
        {limited("167772160", {"import", "-", "-o", "OUT.LGO"}), 60000000, 1,
         "quenvard-tool: standard input: byte 0: not a picture: PNG, JPEG, GIF, WebP, TIFF, SVG "
         "or BMP\n"},
        // librsvg aborts where an allocation fails: the drawing is weighed before it starts.
        {limited("268435456", {"import", "rectangles.svgz", "-o", "OUT.LGO"}), 0, 1,
         "quenvard-tool: rectangles.svgz: too large for an SVG picture: more than 16777216 bytes "
         "unpacked\n"},
        {limited("167772160", {"import", "translucent.svg", "--fit", "-o", "OUT.LGO"}), 0, 1,
         "quenvard-tool: out of memory\n"},
        {limited("268435456", {"import", "translucent.svg", "--fit", "-o", "OUT.LGO"}), 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv[3] + " " + c.argv[4] + " " + c.argv[1]);
        test::ChildRun run;
        run.argv = c.argv;
        run.ownHome = false;
        if (c.zeros > 0) run.input = std::string(c.zeros, '\0');
        test::ChildResult result = test::runChild(run);
        ASSERT_EQ(result.signal, 0);
        EXPECT_EQ(result.status, c.status);
        // libvips' modules that the limit leaves no room for say so; they are not needed.
        std::string err, line;
        std::istringstream lines(result.err);
        while (std::getline(lines, line))
            if (line.rfind("quenvard-tool: ", 0) == 0) err += line + "\n";
        EXPECT_EQ(err, c.said);
    }
}

// A picture turned so that its top-left corner is stored at the bottom is clipped within
// 128 MiB too: the rows above the corner are decoded and passed over, not kept. Each file is
// under 1 MiB and decodes to 225 to 256 MB.
TEST(ToolMemory, TurnedPicturesClipWithin128MiB) {
    if (test::sanitized) GTEST_SKIP() << "peak memory is not the program's under AddressSanitizer";
    const struct {
        const char* file;
        int side, bands, orientation;
    } cases[] = {
        {"grey3.png", 16000, 1, 3},  // half a turn
        {"grey7.png", 16000, 1, 7},  // a quarter clockwise, mirrored
        {"rgba4.png", 8000, 4, 4},   // mirrored top to bottom
        {"grey6.jpg", 15000, 1, 6},  // a quarter clockwise
    };
    TempFolder folder;
    for (const auto& c : cases) {
        std::string file = c.file;
        folder.write(file,
                     test::turnedPicture(c.side, c.side, c.bands, file.substr(6), c.orientation));
        ASSERT_LT(folder.read(file).size(), 1u << 20) << file;
    }
    // A child's peak counts from this process's size when it was forked: libvips' pieces
    // go back to the system first.
    vips_cache_drop_all();
    malloc_trim(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::ChildRun run;
        run.argv = {QUENVARD_TOOL, "import", c.file, "-o", "OUT.LGO"};
        test::ChildResult result = test::runChild(run);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_LT(result.peakKiB, 128 * 1024);
        // Grey 128 everywhere: shade 1 (or 2) in the corner and in the last cell taken.
        PictureStore store = readStore(folder, "OUT.LGO");
        EXPECT_EQ(store.cell(0, 1, 0), store.cell(255, 31, 0));
        EXPECT_NE(store.cell(0, 1, 0), 0);
    }
}

}  // namespace
}  // namespace qv
