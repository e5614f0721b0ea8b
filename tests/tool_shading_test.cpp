// quenvard-tool import of pictures as a viewer shows them: turned by their orientation, in
// sRGB by their colour profile, each cell the shade of the nearest export grey, thin strokes
// kept, --opaque and --stretch.
#include <gtest/gtest.h>
#include <lcms2.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "batch/brightness.h"
#include "batch/tool_files.h"
#include "support/headless_run.h"
#include "support/picture_maker.h"
#include "support/tool_run.h"

namespace qv {
namespace {

using test::runTool;
using test::TempFolder;

// Imports `file` with `options` into a store of shade 2 everywhere; the store written.
PictureStore imported(const TempFolder& folder, const std::string& file,
                      std::vector<std::string> options = {}, std::string* said = nullptr) {
    folder.write("BASE.LGO", std::vector<uint8_t>(8192, 0xAA));
    std::vector<std::string> args{"import", file};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--into", "BASE.LGO", "-o", "OUT.LGO"});
    test::ToolResult result = runTool(args);
    EXPECT_EQ(result.status, 0) << result.err;
    if (said) *said = result.out;
    return tool::storeFromBytes("OUT.LGO", folder.read("OUT.LGO"));
}

// Without dithering each grey takes the shade of the nearest export grey (255, 170, 85, 0):
// the steps fall midway, at 42.5, 127.5 and 212.5.
TEST(ToolShading, EachGreyTakesTheNearestExportGrey) {
    const int greys[] = {0, 42, 43, 85, 127, 128, 170, 192, 212, 213, 255};
    const int shades[] = {3, 3, 2, 2, 2, 1, 1, 1, 1, 0, 0};
    TempFolder folder;
    folder.write("greys.png",
                 test::makePicture(11, 4, 1, "png", [&](int x, int, int) { return greys[x]; }));
    PictureStore store = imported(folder, "greys.png");
    for (int x = 0; x < 11; ++x) EXPECT_EQ(store.cell(x, 1, 0), shades[x]) << "grey " << greys[x];
}

// The same photo as a 24-bit BMP, as an OS/2 BMP (12-byte header, 16-bit sizes) and as a PNG
// gives the same logo: one brightness rule for all but the editor's own 4-bit BMP.
std::vector<uint8_t> os2Bmp(int width, int height, int (*grey)(int, int)) {
    std::vector<uint8_t> rows;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            rows.insert(rows.end(), 3, static_cast<uint8_t>(grey(x, y)));
        while (rows.size() % 4 != 0) rows.push_back(0);
    }
    auto le = [](std::vector<uint8_t>& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    std::vector<uint8_t> file{'B', 'M'};
    le(file, static_cast<uint32_t>(26 + rows.size()), 4);
    le(file, 0, 4);
    le(file, 26, 4);
    le(file, 12, 4);  // the core header
    le(file, static_cast<uint32_t>(width), 2);
    le(file, static_cast<uint32_t>(height), 2);
    le(file, 1, 2);
    le(file, 24, 2);
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

int photoGrey(int x, int y) {
    return (x * 7 + y * 13) % 256;
}

TEST(ToolShading, BmpAndPngOfOnePictureGiveOneLogo) {
    TempFolder folder;
    auto grey = [](int x, int y, int) { return photoGrey(x, y); };
    folder.write("photo.png", test::makePicture(200, 31, 3, "png", grey));
    folder.write("photo.bmp", test::makePicture(200, 31, 3, "bmp", grey));
    folder.write("os2.bmp", os2Bmp(200, 31, photoGrey));
    PictureStore png = imported(folder, "photo.png");
    for (const char* bmp : {"photo.bmp", "os2.bmp"}) {
        SCOPED_TRACE(bmp);
        std::string said;
        PictureStore store = imported(folder, bmp, {}, &said);
        EXPECT_NE(said.find("200 x 31 pixels, BMP"), std::string::npos) << said;
        int differ = 0;
        for (int y = 1; y < 32; ++y)
            for (int x = 0; x < 256; ++x) differ += store.cell(x, y, 0) != png.cell(x, y, 0);
        EXPECT_EQ(differ, 0);
    }
}

// A JPEG whose EXIF orientation turns it: 64 x 32, black on the left, white on the right.
TEST(ToolShading, ExifOrientationTurnsThePicture) {
    const struct {
        int orientation;
        const char* size;
        int topLeft, bottomRight;  // shades of store cells (0, 1) and (31, 31)
        const char* fitted;
    } cases[] = {
        {1, "64 x 32", 3, 3, "scaled to 62 x 31"},
        {3, "64 x 32", 0, 0, "scaled to 62 x 31"},  // half a turn: white on the left
        {6, "32 x 64", 3, 3, "scaled to 16 x 31"},  // a quarter clockwise: black on top
        {8, "32 x 64", 0, 0, "scaled to 16 x 31"},  // a quarter the other way: white on top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        TempFolder folder;
        folder.write(
            "turned.jpg",
            test::makePicture(64, 32, 3, "jpg", [](int x, int, int) { return x < 32 ? 0 : 255; },
                              {{{"orientation", c.orientation}}, {}}));
        std::string said;
        PictureStore store = imported(folder, "turned.jpg", {}, &said);
        EXPECT_NE(said.find(std::string(c.size) + " pixels, JPEG"), std::string::npos) << said;
        EXPECT_EQ(store.cell(0, 1, 0), c.topLeft);
        EXPECT_EQ(store.cell(31, 31, 0), c.bottomRight);
        imported(folder, "turned.jpg", {"--fit"}, &said);
        EXPECT_NE(said.find(c.fitted), std::string::npos) << said;
    }
}

// An RGB profile of sRGB's primaries whose curve is linear: grey 100 in it is linear 0.39,
// sRGB 168, shade 1; the same pixels untagged are grey 100, shade 2.
std::vector<uint8_t> linearProfile() {
    cmsCIExyY white{0.3127, 0.3290, 1.0};
    cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = {linear, linear, linear};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<uint8_t> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    cmsFreeToneCurve(linear);
    return bytes;
}

TEST(ToolShading, ColourProfilesAreApplied) {
    for (const char* format : {"png", "jpg"}) {
        SCOPED_TRACE(format);
        TempFolder folder;
        std::string tagged = std::string("tagged.") + format,
                    plain = std::string("plain.") + format;
        auto grey = [](int, int, int) { return 100; };
        folder.write(tagged, test::makePicture(16, 8, 3, format, grey,
                                               {{}, {{"icc-profile-data", linearProfile()}}}));
        folder.write(plain, test::makePicture(16, 8, 3, format, grey));
        EXPECT_EQ(imported(folder, tagged).cell(4, 4, 0), 1);
        EXPECT_EQ(imported(folder, plain).cell(4, 4, 0), 2);
    }
}

// The JPEG with the profile in an APP2 segment after its start, as a camera writes it: libvips
// would leave out one that does not fit.
std::vector<uint8_t> withProfile(std::vector<uint8_t> jpeg, const std::vector<uint8_t>& profile) {
    const std::string tag("ICC_PROFILE\0\1\1", 14);  // the first of one piece
    const size_t length = 2 + tag.size() + profile.size();
    std::vector<uint8_t> segment(4 + tag.size());
    segment[0] = 0xFF;
    segment[1] = 0xE2;
    segment[2] = static_cast<uint8_t>(length >> 8);
    segment[3] = static_cast<uint8_t>(length);
    std::copy(tag.begin(), tag.end(), segment.begin() + 4);
    segment.insert(segment.end(), profile.begin(), profile.end());
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// A grey JPEG whose profile is RGB, cut short or empty: read as without it, as viewers read it,
// with a note on the report where the decoder passed the profile on.
TEST(ToolShading, UnusableProfilesAreIgnored) {
    const std::vector<uint8_t> rgb = linearProfile();
    const struct {
        const char* what;
        std::vector<uint8_t> profile;
        bool noted;  // libjpeg passes no empty profile on
    } cases[] = {
        {.what = "an RGB profile", .profile = rgb, .noted = true},
        {.what = "a profile cut short", .profile = {rgb.begin(), rgb.begin() + 200}, .noted = true},
        {.what = "an empty profile", .profile = {}, .noted = false},
    };
    auto ramp = [](int x, int, int) { return x * 4; };
    TempFolder folder;
    folder.write("plain.jpg", test::makePicture(64, 8, 1, "jpg", ramp));
    const PictureStore plain = imported(folder, "plain.jpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("tagged.jpg", withProfile(folder.read("plain.jpg"), c.profile));
        std::string said;
        EXPECT_TRUE(test::sameStore(imported(folder, "tagged.jpg", {}, &said), plain));
        EXPECT_EQ(said.find("colour profile ignored: it does not fit the pixels or is damaged") !=
                      std::string::npos,
                  c.noted)
            << said;
    }
}

// White one-pixel lines, 64 pixels apart, on transparent, shrunk eight times: each still inks
// its cell (an eighth of it), and the cells between stay shade 0.
TEST(ToolShading, ThinStrokesOnTransparentSurvive) {
    TempFolder folder;
    folder.write("lines.png", test::makePicture(2048, 248, 4, "png", [](int x, int, int band) {
                     bool line = x % 64 == 3;
                     return band == 3 ? (line ? 255 : 0) : 255;
                 }));
    PictureStore store = imported(folder, "lines.png", {"--fit"});
    for (int y = 1; y < 32; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(store.cell(x, y, 0), x % 8 == 0 ? 1 : 0) << x << "," << y;
}

// White detail on light grey (200) on transparent: the inks spread over the picture's own
// greys, so the grey takes the darkest ink and the white the lightest.
TEST(ToolShading, WhiteOnLightGreyStaysApart) {
    TempFolder folder;
    folder.write("badge.png", test::makePicture(64, 16, 4, "png", [](int x, int, int band) {
                     if (band == 3) return x < 48 ? 255 : 0;
                     return x < 24 ? 200 : 255;
                 }));
    PictureStore store = imported(folder, "badge.png");
    EXPECT_EQ(store.cell(10, 5, 0), 3) << "grey";
    EXPECT_EQ(store.cell(30, 5, 0), 1) << "white";
    EXPECT_EQ(store.cell(50, 5, 0), 0) << "transparent";
}

// --opaque: an opaque picture keys nothing through, white is the lightest ink; --stretch: the
// greys 100 and 150 of a flat picture become black and white.
TEST(ToolShading, OpaqueAndStretch) {
    const struct {
        std::vector<std::string> options;
        int left, right;
        std::vector<int> greys;
    } cases[] = {
        {{}, 3, 0, {0, 255}},
        {{"--opaque"}, 3, 1, {0, 255}},
        {{}, 2, 1, {100, 150}},
        {{"--stretch"}, 3, 0, {100, 150}},
        {{"--stretch", "--opaque"}, 3, 1, {100, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "" : c.options.front());
        TempFolder folder;
        folder.write("flat.png", test::makePicture(64, 31, 1, "png", [&](int x, int, int) {
                         return c.greys[x < 32 ? 0 : 1];
                     }));
        PictureStore store = imported(folder, "flat.png", c.options);
        EXPECT_EQ(store.cell(10, 5, 0), c.left);
        EXPECT_EQ(store.cell(40, 5, 0), c.right);
    }
}

// A white logo on transparent with parts of many colours, a quarter of its size: every part,
// a one-pixel stroke too, keeps ink (shades 1..3) in every cell it covers, whatever the
// dithering, and the transparent cells stay shade 0.
TEST(ToolShading, EveryPartOfALogoOnTransparentKeepsItsInk) {
    struct Part {
        const char* name;
        int x0, y0, x1, y1;  // pixels, the end excluded
        int r, g, b;
    };
    const Part parts[] = {
        {.name = "white", .x0 = 20, .y0 = 32, .x1 = 300, .y1 = 52, .r = 255, .g = 255, .b = 255},
        {.name = "red", .x0 = 320, .y0 = 20, .x1 = 420, .y1 = 104, .r = 220, .g = 30, .b = 30},
        {.name = "blue", .x0 = 440, .y0 = 20, .x1 = 540, .y1 = 104, .r = 30, .g = 60, .b = 220},
        {.name = "yellow", .x0 = 560, .y0 = 20, .x1 = 660, .y1 = 104, .r = 250, .g = 230, .b = 40},
        {.name = "stroke", .x0 = 681, .y0 = 8, .x1 = 682, .y1 = 116, .r = 40, .g = 200, .b = 60},
        {.name = "navy", .x0 = 760, .y0 = 20, .x1 = 840, .y1 = 104, .r = 20, .g = 20, .b = 80},
        {.name = "orange", .x0 = 900, .y0 = 20, .x1 = 1000, .y1 = 104, .r = 255, .g = 140, .b = 0},
    };
    constexpr int scale = 4;
    auto partAt = [&](int x, int y) -> const Part* {
        for (const Part& p : parts)
            if (x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1) return &p;
        return nullptr;
    };
    TempFolder folder;
    folder.write("logo.png",
                 test::makePicture(256 * scale, 31 * scale, 4, "png", [&](int x, int y, int band) {
                     const Part* p = partAt(x, y);
                     if (!p) return 0;
                     const int rgba[] = {p->r, p->g, p->b, 255};
                     return rgba[band];
                 }));
    for (const char* dither : {"none", "floyd-steinberg", "ordered"}) {
        SCOPED_TRACE(dither);
        PictureStore store = imported(folder, "logo.png", {"--fit", "--dither", dither});
        for (const Part& p : parts)
            for (int y = p.y0 / scale; y * scale < p.y1; ++y)
                for (int x = p.x0 / scale; x * scale < p.x1; ++x) {
                    const int shade = store.cell(x, y + 1, 0);
                    ASSERT_TRUE(shade >= 1 && shade <= 3) << p.name << " " << x << "," << y;
                }
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 256; ++x) {
                bool touched = false;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        touched = touched || partAt(x * scale + dx, y * scale + dy);
                if (!touched) {
                    ASSERT_EQ(store.cell(x, y + 1, 0), 0) << x << "," << y;
                }
            }
    }
}

// The mean difference in grey levels between two pictures of the logo's cells, each blurred
// slightly first (3 x 3 Gaussian, sigma 0.7 cells), as bench/quality/photo_quality.py scores.
double blurredDifference(const std::vector<double>& a, const std::vector<double>& b, int width,
                         int height) {
    const double side = std::exp(-1 / (2 * 0.7 * 0.7));
    const double weights[] = {side, 1, side};
    auto blurred = [&](const std::vector<double>& v, int x, int y) {
        double sum = 0, total = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int xx = std::clamp(x + dx, 0, width - 1), yy = std::clamp(y + dy, 0, height - 1);
                double w = weights[dx + 1] * weights[dy + 1];
                sum += w * v[yy * width + xx];
                total += w;
            }
        return sum / total;
    };
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sum += std::abs(blurred(a, x, y) - blurred(b, x, y));
    return sum / (width * height);
}

// A grey picture of smooth waves and fine noise, as a photo is, stretched over the logo from
// four times its size: dithered, its cells shown as the export's greys stay nearer its area
// average in linear light than Floyd-Steinberg alone brings them (bench/README.md: 5.8 on
// real photos, 6.2 before, the libvips and ImageMagick pipeline 7.5), and much nearer than
// the nearest greys alone.
TEST(ToolShading, DitheredPhotoStaysNearItsLinearLightAverage) {
    constexpr int scale = 4, width = 256, height = 31;
    auto grey = [](int x, int y) {
        double wave = 0.5 + 0.3 * std::sin(x * 0.011 + y * 0.05) + 0.15 * std::sin(x * 0.037);
        unsigned hash = static_cast<unsigned>(x) * 73856093U ^ static_cast<unsigned>(y) * 19349663U;
        double noise = static_cast<double>(hash % 1000) / 1000 - 0.5;
        return std::clamp(static_cast<int>(std::lround(255 * wave + 40 * noise)), 0, 255);
    };
    TempFolder folder;
    folder.write("photo.png", test::makePicture(width * scale, height * scale, 1, "png",
                                                [&](int x, int y, int) { return grey(x, y); }));
    std::vector<double> reference;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    sum +=
                        tool::linearOf(static_cast<uint8_t>(grey(x * scale + dx, y * scale + dy)));
            reference.push_back(tool::codeOf(static_cast<float>(sum / (scale * scale))));
        }
    constexpr double exportGrey[] = {255, 170, 85, 0};
    auto difference = [&](const std::vector<std::string>& options) {
        PictureStore store = imported(folder, "photo.png", options);
        std::vector<double> cells;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) cells.push_back(exportGrey[store.cell(x, y + 1, 0)]);
        return blurredDifference(reference, cells, width, height);
    };
    const double dithered = difference({"--fit=stretch", "--dither", "floyd-steinberg"});
    const double nearest = difference({"--fit=stretch"});
    // Measured: 5.9 dithered (6.6 by Floyd-Steinberg alone, before its cells were refined),
    // 15.8 the nearest greys.
    EXPECT_LT(dithered, 6.2);
    EXPECT_LT(dithered, nearest / 2) << nearest;
}

}  // namespace
}  // namespace qv
