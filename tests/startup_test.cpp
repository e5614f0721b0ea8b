/*
 * Checks what the editor shows and holds once it has started: pixels, palette registers, editor
 * state, the row switch and the texture seed. These tests build a test::Run with an empty key
 * script, require start() to succeed and then read the result; two rectangle helpers look for a
 * colour everywhere or somewhere in an area. The test without a display goes through runDriver
 * instead and looks at exit status, output and folder.
 */
#include <gtest/gtest.h>

#include "app/palette.h"
#include "picture/colours.h"
#include "support/headless_run.h"

namespace qv {
namespace {

using test::TempFolder;

// All four edges are inclusive: {0, 0, 639, 39} is 640 x 40 pixels.
struct Rect {
    int left, top, right, bottom;
};

// Every pixel of the rectangle has the colour.
bool filledWith(const test::Run& run, Rect r, int colour) {
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            if (run.pixel(x, y) != colour) return false;
    return true;
}

bool contains(const test::Run& run, Rect r, int colour) {
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            if (run.pixel(x, y) == colour) return true;
    return false;
}

TEST(StartUp, ComposesTheScreen) {
    TempFolder folder;
    test::Run run("");
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(filledWith(run, {0, 0, 639, 39}, colours::text));
    EXPECT_TRUE(filledWith(run, {0, 440, 639, 479}, colours::text));
    // The four-pixel ring of each panel.
    const Rect panels[] = {{.left = 310, .top = 60, .right = 601, .bottom = 121},
                           {.left = 310, .top = 140, .right = 601, .bottom = 221},
                           {.left = 310, .top = 240, .right = 601, .bottom = 321},
                           {.left = 20, .top = 60, .right = 291, .bottom = 331},
                           {.left = 20, .top = 340, .right = 601, .bottom = 421}};
    for (const Rect& p : panels) {
        // The title emblem at (520,63) overlaps the title panel's ring; look beside it.
        int right = (p.left == 310 && p.top == 60) ? 519 : p.right;
        // Inclusive edges make p.top to p.top + 3 four pixels. Only the top and bottom sides use
        // the shortened right end; the title panel's right side, x 598 to 601, lies clear of the
        // emblem.
        EXPECT_TRUE(filledWith(run, {p.left, p.top, right, p.top + 3}, colours::panelFrame));
        EXPECT_TRUE(filledWith(run, {p.left, p.bottom - 3, right, p.bottom}, colours::panelFrame));
        EXPECT_TRUE(filledWith(run, {p.left, p.top, p.left + 3, p.bottom}, colours::panelFrame));
        EXPECT_TRUE(filledWith(run, {p.right - 3, p.top, p.right, p.bottom}, colours::panelFrame));
    }
    // Background texture between the panels: colours 5 and 6 only, both present.
    Rect gap{0, 40, 19, 439};
    // The strip left of the panels, which start at x = 20. ASSERT stops at the first wrong pixel
    // instead of reporting up to 8000.
    for (int y = gap.top; y <= gap.bottom; ++y)
        for (int x = gap.left; x <= gap.right; ++x) {
            int c = run.pixel(x, y);
            ASSERT_TRUE(c == colours::texture1 || c == colours::background) << x << "," << y;
        }
    EXPECT_TRUE(contains(run, gap, colours::texture1));
    EXPECT_TRUE(contains(run, gap, colours::background));
    // The 225 crossing dots of the edit window.
    for (int j = 2; j <= 16; ++j)
        for (int i = 2; i <= 16; ++i)
            EXPECT_TRUE(filledWith(run, {16 * i + 10, 16 * j + 50, 16 * i + 11, 16 * j + 51},
                                   colours::cursor));
    // The dot formula gives (26, 66) for i = j = 1, which is outside the dots and keeps the bed
    // colour.
    EXPECT_TRUE(filledWith(run, {26, 66, 27, 67}, colours::bed));
    // Empty cells show the cell tile: the top-left 14 x 14 of the texture tile.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x)
            EXPECT_EQ(run.pixel(28 + 16 * 3 + x, 68 + 16 * 5 + y), run.pixel(x, 40 + y));
    // Cursor frame on window cell (0, 1), colour 11.
    EXPECT_TRUE(filledWith(run, {28, 82, 41, 83}, colours::cursor));
    // Window row 1 has its 14 pixel rows at y 84 to 97, so the two bars lie directly above and
    // below it.
    EXPECT_TRUE(filledWith(run, {28, 98, 41, 99}, colours::cursor));
    // Strip preview: row 0 in the background colour, rows 1..31 in the shade-0 colour.
    EXPECT_TRUE(filledWith(run, {50, 348, 561, 349}, colours::background));
    // Each store row is two pixels high: row y starts at 348 + 2 * y, so row 31 ends at 411.
    EXPECT_TRUE(filledWith(run, {50, 350, 561, 411}, colours::stripShade0));
    // Title, label, emblem.
    EXPECT_TRUE(contains(run, {350, 80, 453, 87}, colours::text));
    EXPECT_TRUE(contains(run, {320, 148, 327, 155}, colours::text));
    EXPECT_TRUE(contains(run, {360, 148, 399, 155}, colours::text));
    EXPECT_TRUE(contains(run, {520, 63, 559, 118}, colours::emblem));
    // The swatch shows the cell tile for paint shade 0.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) EXPECT_EQ(run.pixel(412 + x, 148 + y), run.pixel(x, 40 + y));
}

// start() runs the whole fade, so the registers hold their final values when it returns. The clock
// must then read 43201050 ms: noon plus 1050.
TEST(StartUp, FadesInToThePaletteTable) {
    TempFolder folder;
    test::Run run("");
    ASSERT_TRUE(run.start());
    for (int n = 0; n < fadedColours; ++n)
        EXPECT_EQ(run.display.paletteRegister(n), paletteTable[n]);
    EXPECT_EQ(run.display.paletteRegister(13), (Rgb6{60, 0, 0}));
    // Colour n must use register n, or the registers checked above would not be the colours of the
    // pixels.
    for (int n = 0; n < 16; ++n) EXPECT_EQ(run.display.registerOf(n), n);
    // 21 steps of 50 ms.
    EXPECT_EQ(run.headless.nowMs(), 12 * 3600 * 1000 + 21 * 50);
}

TEST(StartUp, StartState) {
    TempFolder folder;
    test::Run run("");
    ASSERT_TRUE(run.start());
    const EditorState& s = run.state();
    EXPECT_FALSE(s.filmMode);
    EXPECT_EQ(s.logo, 0);
    EXPECT_EQ(s.lastColumn, 255);
    EXPECT_EQ(s.paintShade, 0);
    EXPECT_EQ(s.cursorColumn, 0);
    EXPECT_EQ(s.cursorRow, 1);
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 32; ++y) ASSERT_EQ(run.editor().model.store.cell(x, y, z), 0);
}

// Only the first argument counts, and it must be exactly "/0": {"x", "/0"} and {"/00"} leave the
// first row at 1.
TEST(StartUp, RowZeroSwitch) {
    struct Case {
        std::vector<std::string> arguments;
        int firstRow;
    };
    const Case cases[] = {
        {.arguments = {}, .firstRow = 1},          {.arguments = {"/0"}, .firstRow = 0},
        {.arguments = {"/O"}, .firstRow = 1},      {.arguments = {"x", "/0"}, .firstRow = 1},
        {.arguments = {"/0", "x"}, .firstRow = 0}, {.arguments = {"/00"}, .firstRow = 1}};
    for (const Case& c : cases) {
        TempFolder folder;
        test::Run run("", c.arguments);
        ASSERT_TRUE(run.start());
        EXPECT_EQ(run.state().firstRow, c.firstRow);
        EXPECT_EQ(run.state().cursorRow, c.firstRow);
        // Row 0 of the strip: shade-0 colour when workable, background otherwise.
        EXPECT_EQ(run.pixel(60, 348), c.firstRow == 0 ? colours::stripShade0 : colours::background);
    }
}

TEST(StartUp, TexturesDifferBetweenSeeds) {
    TempFolder folder;
    test::Run a(""), b("", {}, {}, 99);
    ASSERT_TRUE(a.start());
    ASSERT_TRUE(b.start());
    int differing = 0;
    // Row 430 is bare texture between the lowest panel, ending at 421, and the bottom band from
    // 440. With two colours some pixels agree by chance, so 11 of 128 must differ, not all.
    for (int x = 0; x < 128; ++x) differing += a.pixel(x, 430) != b.pixel(x, 430);
    EXPECT_GT(differing, 10);
}

TEST(StartUp, NoDisplay) {
    TempFolder folder;
    test::DriverResult result = test::runDriver("", {"--no-display"});
    EXPECT_EQ(result.status, 1);
    // rfind with position 0 can match at the very start only, which makes this a prefix test.
    EXPECT_EQ(result.out.rfind(".. keine VGA-Grafik !: ", 0), 0u) << result.out;
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1);
    EXPECT_FALSE(folder.exists("BACKUP.LGO"));
}

}  // namespace
}  // namespace qv
