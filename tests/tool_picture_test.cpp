// quenvard-tool's picture commands, run as a user runs them: export, import, film, info.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "batch/shade_png.h"
#include "batch/tool_files.h"
#include "support/headless_run.h"
#include "support/tool_run.h"
#include "tool/png_file.h"

namespace qv {
namespace {

using test::runTool;
using test::TempFolder;
using tool::encodeShadePng;
using tool::IndexPicture;
using tool::storeBytes;
using tool::storeFromBytes;

// Indexed by shade, each step 85 darker: shade 0 is white, 3 is black.
constexpr uint8_t greys[4] = {255, 170, 85, 0};

PictureStore readStore(const TempFolder& folder, const std::string& name) {
    return storeFromBytes(name, folder.read(name));
}

// A picture of the given size whose pixel (x, y) has the export grey of shade f(x, y).
template <class F>
void writePicture(const TempFolder& folder, const std::string& name, int width, int height, F f) {
    // Pixels go in row by row as palette indexes, so f must return 0..3. The palette turns each
    // index into exactly an export grey, which lets the tests know the shade every pixel should
    // come back as.
    IndexPicture image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.push_back(static_cast<uint8_t>(f(x, y)));
    folder.write(name, encodeShadePng(image, tool::shadePalette(tool::ColourScheme::grey)));
}

// The copy keeps the fixture's name and lands in the working directory. copy_file throws if that
// name is already there, so a repeated copy needs a fresh folder.
void copyFixture(const std::string& folder, const std::string& name) {
    std::filesystem::copy_file(
        std::string(QUENVARD_SOURCE_DIR "/tests/fixtures/") + folder + "/" + name, name);
}

TEST(ToolRoundTrip, ExportThenImportGivesTheSameStore) {
    TempFolder folder;
    const PictureStore original = test::patternStore(7);
    folder.write("ORIG.LGO", storeBytes(original));
    // Every exported pixel is already one of the four export greys, so there is nothing to mix and
    // each dithering method must give the same cells back.
    for (const char* dither : {"none", "floyd-steinberg", "ordered"}) {
        SCOPED_TRACE(dither);
        // Logo by logo into one store.
        folder.write("BACK0.LGO", storeBytes(PictureStore{}));
        // Each pass reads one store and writes the next: the blank BACK0 gains logo 0 in BACK1,
        // logo 1 in BACK2, until BACK4 holds all four. Comparing BACK4 with the original thus also
        // shows that --into keeps the logos of earlier passes.
        for (int n = 0; n < 4; ++n) {
            std::string logo = std::to_string(n), from = "BACK" + logo + ".LGO",
                        to = "BACK" + std::to_string(n + 1) + ".LGO";
            // An exported logo has 32 rows. Without --row0 the import would begin at store row 1,
            // leaving room for 31, and the last row would be lost.
            ASSERT_EQ(runTool({"export", "ORIG.LGO", "--logo", logo, "-o", "logo.png"}).status, 0);
            ASSERT_EQ(runTool({"import", "logo.png", "--logo", logo, "--row0", "--into", from,
                               "--dither", dither, "-o", to})
                          .status,
                      0);
        }
        EXPECT_TRUE(test::sameStore(readStore(folder, "BACK4.LGO"), original));
        // The whole store as the sheet of a film's 16 frames.
        ASSERT_EQ(runTool({"export", "ORIG.LGO", "-o", "sheet.png"}).status, 0);
        // The 256 x 128 sheet is cut into 4 x 4 frames of 64 x 32. Without --row0 frames are 31
        // rows high, and the cuts would drift from the sheet's own.
        ASSERT_EQ(runTool({"import", "sheet.png", "--film", "--row0", "--dither", dither, "-o",
                           "BACK.FLM"})
                      .status,
                  0);
        EXPECT_TRUE(test::sameStore(readStore(folder, "BACK.FLM"), original));
    }
}

// PNGs of every colour type made by another program; row 0 of the picture is store row 1.
// Shades by the nearest export grey; beside transparent pixels the opaque ones take shades
// 1..3, spread over the picture's own opaque greys (grey 85 between black and white is shade
// 2; grey 170, the lightest beside black and red, shade 1).
TEST(ToolImport, ForeignPngsImportToLuminanceShades) {
    // Entry x is the shade expected in column x. In the files with transparency a 0 marks a
    // transparent pixel, since opaque ones take 1..3; in the others it is a pixel nearest to
    // white.
    const struct {
        const char* file;
        std::vector<int> shades;
    } cases[] = {
        {"palette.png", {0, 3, 2, 2, 2, 1, 2}},
        {"rgb.png", {0, 3, 2, 2, 2, 1, 2}},
        {"interlaced.png", {0, 3, 2, 2, 2, 1, 2}},
        {"grey16.png", {0, 3, 2, 2, 1, 2}},
        {"grey1.png", {0, 3, 0, 3}},
        {"greyalpha.png", {1, 0, 3, 0, 2}},
        {"rgba.png", {2, 0, 3, 0, 1}},
        {"palettealpha.png", {1, 0, 3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder folder;
        copyFixture("tool", c.file);
        // Starting from 3 tells a cell left alone from one set to 0, so a transparent pixel is
        // seen to write shade 0 over the base.
        folder.write("BASE.LGO", std::vector<uint8_t>(8192, 0xFF));  // shade 3 everywhere
        test::ToolResult result =
            runTool({"import", c.file, "--into", "BASE.LGO", "-o", "OUT.LGO"});
        ASSERT_EQ(result.status, 0) << result.err;
        PictureStore store = readStore(folder, "OUT.LGO");
        for (size_t x = 0; x < c.shades.size(); ++x)
            EXPECT_EQ(store.cell(static_cast<int>(x), 1, 0), c.shades[x]) << "column " << x;
        // Outside the picture the store keeps its shades.
        EXPECT_EQ(store.cell(static_cast<int>(c.shades.size()), 1, 0), 3);
        // Row 0 lies above the picture, row 2 below it, and the last check looks at the next logo.
        EXPECT_EQ(store.cell(0, 0, 0), 3);
        EXPECT_EQ(store.cell(0, 2, 0), 3);
        EXPECT_EQ(store.cell(0, 1, 1), 3);
    }
}

TEST(ToolImport, BmpGoesThroughTheEditorsImport) {
    const struct {
        const char* name;
        const char* said;
    } cases[] = {
        {"wide640.bmp", "clipped: columns 256..639, rows 31..39"},
        {"wide100v5.bmp", "nothing clipped"},  // pixels at offset 202, after a 124-byte header
    };
    for (const auto& c : cases) {
        TempFolder folder;
        copyFixture("bmp", c.name);
        // The editor loads the same file by keystrokes into its logo 0, while the tool is sent to
        // logo 2; the loop below therefore compares different logos of the two stores.
        test::Run run(std::string("L") + c.name + "<Enter>");
        run.runAll();
        test::ToolResult result = runTool({"import", c.name, "--logo", "2", "-o", "OUT.LGO"});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find(c.said), std::string::npos) << result.out;
        PictureStore store = readStore(folder, "OUT.LGO");
        for (int y = 0; y < PictureStore::rows; ++y)
            for (int x = 0; x < PictureStore::columns; ++x)
                ASSERT_EQ(store.cell(x, y, 2), run.editor().model.store.cell(x, y, 0))
                    << c.name << " " << x << "," << y;
    }
}

TEST(ToolImport, SaysWhatWasClipped) {
    // Clipped ranges count the picture's own columns and rows from 0, both ends included. A logo
    // takes 256 columns and 31 rows, or 32 with --row0. With --film the picture is cut into 64 x
    // 31 pieces: 620 rows make 20, four more than a film holds; a width of 100 makes one piece and
    // leaves columns 64..99 over; 256 x 124 makes exactly 16.
    const struct {
        int width, height;
        std::vector<std::string> options;
        const char* said;
    } cases[] = {
        {640, 480, {}, "clipped: columns 256..639, rows 31..479"},
        {256, 31, {}, "nothing clipped"},
        {256, 32, {}, "clipped: rows 31"},
        {256, 32, {"--row0"}, "nothing clipped"},
        {64, 31 * 20, {"--film"}, "clipped: pictures 16..19 of 20 (16 frames)"},
        {100, 31, {"--film"}, "clipped: columns 64..99"},
        {256, 124, {"--film"}, "nothing clipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TempFolder folder;
        writePicture(folder, "in.png", c.width, c.height, [](int x, int y) { return (x + y) % 4; });
        std::vector<std::string> args{"import", "in.png", "-o", "OUT.LGO"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        test::ToolResult result = runTool(args);
        ASSERT_EQ(result.status, 0) << result.err;
        // The newlines on both sides demand a whole line, so "clipped: rows 31" cannot pass on the
        // strength of a longer range such as rows 31..39.
        EXPECT_NE(result.out.find(std::string("\n") + c.said + "\n"), std::string::npos)
            << result.out;
    }
}

// The report names the picture as every other report names a file: control characters and
// bytes that are not UTF-8 escaped, whichever way the picture went in.
TEST(ToolImport, ReportEscapesThePicturesName) {
    const struct {
        const char* fixture;  // "": a 64 x 31 PNG made here
        std::vector<std::string> options;
        const char* size;
    } cases[] = {
        {"", {}, "64 x 31"},
        {"", {"--fit"}, "64 x 31"},
        {"", {"--film"}, "64 x 31"},
        {"", {"--film", "--fit"}, "64 x 31"},
        {"tool/anim.gif", {"--film"}, "128 x 62"},
        {"bmp/wide100v5.bmp", {}, "100 x 31"},  // the editor's own 4-bit BMP
    };
    for (const auto& c : cases) {
        const std::string fixture = c.fixture;
        const std::string extension = fixture.empty() ? ".png" : fixture.substr(fixture.size() - 4);
        // The name has one of each kind to escape: a terminal control sequence, and the byte FE,
        // which occurs in no UTF-8 text.
        const std::string name = "\x1b[2J\xfe" + extension;
        SCOPED_TRACE(extension + (c.options.empty() ? "" : " " + c.options.back()));
        TempFolder folder;
        if (fixture.empty()) {
            // 64 x 31 is exactly one frame and also fits a logo, so one picture serves with and
            // without --film.
            writePicture(folder, name, 64, 31, [](int x, int) { return x % 4; });
        } else {
            std::filesystem::copy_file(QUENVARD_SOURCE_DIR "/tests/fixtures/" + fixture, name);
        }
        std::vector<std::string> args{"import", name, "-o", "OUT.LGO"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        test::ToolResult result = runTool(args);
        ASSERT_EQ(result.status, 0) << result.err;
        // The doubled backslashes stand for the escapes as readable text, which the report must
        // begin with.
        const std::string head = "\\x1b[2J\\xfe" + extension + ": " + c.size + " pixels, ";
        EXPECT_EQ(result.out.substr(0, head.size()), head) << result.out;
        // Searches the whole report, since a raw byte could also slip out after the head.
        EXPECT_EQ(result.out.find_first_of("\x1b\xfe"), std::string::npos) << result.out;
    }
}

// Frames are cut from 64-column pictures left to right, then down: a strip of 16 frames and a
// 4 x 4 sheet of the same frames give the same film.
TEST(ToolImport, FilmFramesInReadingOrder) {
    TempFolder folder;
    // The pattern moves on by one shade from each frame to the next, so swapped neighbours show.
    // Frame 5 at (9, 0) gives (5 + 1 + 0) % 4 = 2.
    auto shadeOf = [](int frame, int x, int y) { return (frame + x / 8 + y / 4) % 4; };
    writePicture(folder, "strip.png", 64, 31 * 16,
                 [&](int x, int y) { return shadeOf(y / 31, x, y % 31); });
    // Pixel (70, 40) belongs to frame 4 * 1 + 1 = 5 and is (6, 9) within it.
    writePicture(folder, "sheet.png", 256, 31 * 4,
                 [&](int x, int y) { return shadeOf(4 * (y / 31) + x / 64, x % 64, y % 31); });
    ASSERT_EQ(runTool({"import", "strip.png", "--film", "-o", "STRIP.FLM"}).status, 0);
    ASSERT_EQ(runTool({"import", "sheet.png", "--film", "-o", "SHEET.FLM"}).status, 0);
    PictureStore strip = readStore(folder, "STRIP.FLM");
    EXPECT_TRUE(test::sameStore(strip, readStore(folder, "SHEET.FLM")));
    // Two films cut in the same wrong order would still equal each other, so three frames are also
    // held against the formula. Frame 5 begins at column 64 of logo 1, frame 15 at column 192 of
    // logo 3. Store row y holds picture row y - 1.
    for (int frame : {0, 5, 15})
        for (int y = 1; y < 32; ++y)
            EXPECT_EQ(strip.cell(64 * (frame % 4) + 9, y, frame / 4), shadeOf(frame, 9, y - 1));
}

// A flat grey between two of the export's greys: the bands give one shade, dithering mixes
// the two nearest shades and no other; the ordered pattern repeats every four cells.
TEST(ToolImport, DitheringMixesTheTwoNearestShades) {
    // Grey 120 is 35 away from shade 2's 85 and 50 from shade 1's 170, so the bands give 2 alone.
    const struct {
        const char* dither;
        std::set<int> shades;
    } cases[] = {{"none", {2}}, {"floyd-steinberg", {1, 2}}, {"ordered", {1, 2}}};
    TempFolder folder;
    {
        // writePicture makes only export greys, so this picture brings its own palette: every
        // pixel is index 0, and entry 0 is the grey 120.
        IndexPicture image{256, 31, std::vector<uint8_t>(256 * 31, 0)};
        tool::ShadePalette midGrey{};
        midGrey[0] = {120, 120, 120};
        folder.write("grey.png", encodeShadePng(image, midGrey));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dither);
        ASSERT_EQ(runTool({"import", "grey.png", "--dither", c.dither, "-o", "OUT.LGO"}).status, 0);
        PictureStore store = readStore(folder, "OUT.LGO");
        std::set<int> seen;
        // Row 0 is left out because the picture does not cover it; its blank cells would add shade
        // 0 to the set.
        for (int y = 1; y < 32; ++y)
            for (int x = 0; x < 256; ++x) seen.insert(store.cell(x, y, 0));
        EXPECT_EQ(seen, c.shades);
        // The bounds stop four short of the edges, so x + 4 reaches at most column 255 and y + 4
        // at most row 31.
        if (std::string(c.dither) == "ordered")
            for (int y = 1; y < 28; ++y)
                for (int x = 0; x < 252; ++x) {
                    ASSERT_EQ(store.cell(x, y, 0), store.cell(x + 4, y, 0));
                    ASSERT_EQ(store.cell(x, y, 0), store.cell(x, y + 4, 0));
                }
    }
}

TEST(ToolExport, IndexedPngOfTheChosenPictures) {
    const struct {
        std::vector<std::string> options;
        int width, height;
        // Frame n starts at column 64 * (n % 4) of logo n / 4, which puts frame 5 at column 64 of
        // logo 1. With no option the four logos are stacked, 4 * 32 = 128 rows.
        int x0, z0;  // store cell of the picture's top-left
        int scale;
    } cases[] = {
        {{}, 256, 128, 0, 0, 1},
        {{"--logo", "2"}, 256, 32, 0, 2, 1},
        {{"--frame", "5"}, 64, 32, 64, 1, 1},
        {{"--frame", "15", "--scale", "3"}, 192, 96, 192, 3, 3},
    };
    TempFolder folder;
    const PictureStore store = test::patternStore(3);
    folder.write("IN.FLM", storeBytes(store));
    for (const auto& c : cases) {
        std::vector<std::string> args{"export", "IN.FLM", "-o", "out.png"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(runTool(args).status, 0);
        std::vector<uint8_t> bytes = folder.read("out.png");
        // In a PNG the colour type follows the 8-byte signature, the chunk's length and type, the
        // width, the height and the bit depth: 8 + 8 + 8 + 1 = 25.
        EXPECT_EQ(bytes[25], 3) << "colour type: palette";
        tool::RgbaPicture image = tool::decodePng("out.png", bytes);
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // Leads each pixel back to the cell it was enlarged from. For frame 15 at scale 3,
                // pixel (100, 50) is column 192 + 33 = 225, row 16 of logo 3.
                int row = y / c.scale;
                int shade = store.cell(c.x0 + x / c.scale, row % 32, c.z0 + row / 32);
                ASSERT_EQ(image.rgba[4 * (y * image.width + x)], greys[shade]) << x << "," << y;
            }
    }
    // The editor's screen colours: shade 0 is the strip preview's olive.
    folder.write("EMPTY.LGO", std::vector<uint8_t>(8192, 0));
    ASSERT_EQ(runTool({"export", "EMPTY.LGO", "--colors", "editor", "-o", "e.png"}).status, 0);
    tool::RgbaPicture editor = tool::decodePng("e.png", folder.read("e.png"));
    EXPECT_EQ(std::vector<int>(editor.rgba.begin(), editor.rgba.begin() + 3),
              (std::vector<int>{130, 130, 0}));
}

TEST(ToolFilm, SixteenFramesAtThePlaybackRate) {
    TempFolder folder;
    const PictureStore store = test::patternStore(5);
    folder.write("IN.FLM", storeBytes(store));
    ASSERT_EQ(runTool({"film", "IN.FLM", "--scale", "2", "-o", "out.gif"}).status, 0);
    int error = 0;
    GifFileType* gif = DGifOpenFileName("out.gif", &error);
    ASSERT_NE(gif, nullptr);
    // Opening the file reads only its header; the frames and their extensions are in memory after
    // DGifSlurp.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(gif->ImageCount, 16);
    for (int n = 0; n < 16; ++n) {
        const SavedImage& frame = gif->SavedImages[n];
        ASSERT_EQ(frame.ImageDesc.Width, 128);
        ASSERT_EQ(frame.ImageDesc.Height, 64);
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, n, &control), GIF_OK);
        // GIF delays are in hundredths of a second: 20 is five frames a second.
        EXPECT_EQ(control.DelayTime, 20);
        // The raster holds colour indexes, and the index is the shade itself. At scale 2 each cell
        // covers 2 x 2 pixels, hence the halved coordinates.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x)
                ASSERT_EQ(frame.RasterBits[y * 128 + x],
                          store.cell(64 * (n % 4) + x / 2, y / 2, n / 4))
                    << "frame " << n;
    }
    // Ties the indexes to the export greys: shade 1 is shown as 170.
    EXPECT_EQ(gif->SColorMap->Colors[1].Red, 170);
    DGifCloseFile(gif, &error);
    std::vector<uint8_t> bytes = folder.read("out.gif");
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("NETSCAPE2.0"), std::string::npos)
        << "loops";
}

// The kind of a store file goes by the last dot of its name, as in the editor.
TEST(ToolInfo, KindByTheLastDot) {
    // What follows the last dot decides, in either letter case; an ending that is neither kind
    // gets the joint name, whatever stands before it.
    const struct {
        const char* name;
        const char* kind;
    } cases[] = {
        {"RAIN.v2.FLM", "film file"},
        {"rain-2024.12.flm", "film file"},
        {"X.LGO.OLD", "logo/film file"},
        {"x.flm.lgo", "logo file"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write(c.name, storeBytes(PictureStore{}));
        test::ToolResult result = runTool({"info", c.name});
        ASSERT_EQ(result.status, 0) << result.err;
        // rfind with position 0 can match only at the very start of the output.
        EXPECT_EQ(result.out.rfind(std::string(c.name) + ": " + c.kind + ", 8192 bytes\n", 0), 0u)
            << result.out;
    }
}

TEST(ToolInfo, ShadesOfEachPictureAndGlyphsOfAFontSet) {
    TempFolder folder;
    PictureStore store;
    store.setCell(3, 4, 0, 2);
    store.setCell(200, 9, 0, 3);
    // Column 70 is column 6 of the second frame in logo 2, so as a film this cell belongs to frame
    // 2 * 4 + 1 = 9. The picture shown below therefore has a blank first row, then six dots before
    // the mark.
    store.setCell(70, 1, 2, 1);
    folder.write("A.LGO", storeBytes(store));
    test::ToolResult logos = runTool({"info", "A.LGO"});
    EXPECT_EQ(logos.out,
              "A.LGO: logo file, 8192 bytes\n  logo 0: shades 0 2 3\n  logo 1: empty\n"
              "  logo 2: shades 0 1\n  logo 3: empty\n");
    // --film overrides the .LGO ending. Frame 1 is empty because logo 0's cells, at columns 3 and
    // 200, fall in frames 0 and 3.
    test::ToolResult frames = runTool({"info", "--film", "--show", "A.LGO"});
    EXPECT_NE(frames.out.find("  frame 1: empty\n"), std::string::npos);
    EXPECT_NE(
        frames.out.find("  frame 9: shades 0 1\n    " + std::string(64, '.') + "\n    ......-"),
        std::string::npos)
        << frames.out;

    std::filesystem::create_directory("char");
    for (const char* ext : {".FN1", ".FN2", ".FN3"})
        std::filesystem::copy_file(
            std::string(QUENVARD_SOURCE_DIR "/tests/fixtures/fonts/ALPHA") + ext,
            std::string("char/ALPHA") + ext);
    // A 32 x 32 glyph takes 256 bytes, so ten are left: @ and A to I. With the 31 that .FN1 has
    // besides the space that makes the 41 expected below.
    std::filesystem::resize_file("char/ALPHA.FN2", 10 * 256);  // codes 64..73 only
    // The 64 medium glyphs of 64 bytes fill these 4096 bytes, which leaves nothing for the small
    // size.
    std::filesystem::resize_file("char/ALPHA.FN3", 16 * 256);  // medium only
    // Only the upper-case files exist at this point, so the lower-case name must find them. This
    // run has to come before the second set is copied in.
    test::ToolResult font = runTool({"info", "char/alpha.fn1"});
    ASSERT_EQ(font.status, 0) << font.err;
    EXPECT_NE(font.out.find("large  (32 x 32): 41 of 64 codes; none for: space J K L M N O P Q "
                            "R S T U V W X Y Z [ \\ ] ^ _\n"),
              std::string::npos)
        << font.out;
    EXPECT_NE(font.out.find("medium (16 x 16): 63 of 64 codes; none for: space\n"),
              std::string::npos);
    EXPECT_NE(font.out.find("small  (8 x 8)  : 0 of 64 codes"), std::string::npos);

    // A second set whose name differs only in letter case: each name is its own set.
    for (const char* ext : {".fn1", ".fn2", ".fn3"})
        std::filesystem::copy_file(
            std::string(QUENVARD_SOURCE_DIR "/tests/fixtures/fonts/Beta") + ext,
            std::string("char/alpha") + ext);
    // The size of the second file tells which set was read: 8192 bytes is the new one, 2560 the
    // one shortened above to 10 * 256. Both can exist only where file names are case-sensitive;
    // elsewhere copy_file would throw.
    test::ToolResult lower = runTool({"info", "char/alpha.fn1"});
    EXPECT_NE(lower.out.find("  char/alpha.fn2: 8192 bytes\n"), std::string::npos) << lower.out;
    test::ToolResult upper = runTool({"info", "char/ALPHA.FN1"});
    EXPECT_NE(upper.out.find("  char/ALPHA.FN2: 2560 bytes\n"), std::string::npos) << upper.out;
}

}  // namespace
}  // namespace qv
