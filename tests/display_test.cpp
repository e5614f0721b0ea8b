// Bars and pictures against the same pixels set one at a time: what they draw, and which tiles
// they mark for presenting, over every offset within a word and clipped at the screen's edges.
#include "platform/display.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

// Draws the same shape on two screens, one through the call under test and one through putPixel,
// and compares pixels, tile marks and the overall changed flag. Both screens must go through
// prepare first, so that they start with equal pixels and no marks. The backend opens without a
// window and presents nothing, so what is compared is the state the drawing calls leave in
// Display. The last test needs no second screen: it repeats a drawing and expects no mark.
class NoBackend : public DisplayBackend {
  public:
    bool openDisplay(std::string&) override { return true; }
    void closeDisplay() override {}
    void present(Display&) override {}
};

// A screen whose tiles are all clean, with a pattern already on it.
void prepare(Display& d) {
    std::string error;
    ASSERT_TRUE(d.open(error));
    // Colour 2 lands where x * 7 + y * 3 divides by 5: at x = 0, 5, 10 in row 0 and x = 1, 6, 11
    // in row 1. Drawing with 0 or 2 therefore meets pixels that already have that colour.
    for (int y = 0; y < Display::height; ++y)
        for (int x = 0; x < Display::width; ++x) d.putPixel(x, y, (x * 7 + y * 3) % 5 == 0 ? 2 : 0);
    // This has to follow the pattern, whose own marks would otherwise hide those of the drawing
    // under test.
    d.clearChanges();
}

// An ASSERT returns from this function only, so the caller goes on with its next shape after the
// first difference.
void expectSame(const Display& got, const Display& want, const std::string& what) {
    for (int y = 0; y < Display::height; ++y)
        for (int x = 0; x < Display::width; ++x)
            ASSERT_EQ(got.pixel(x, y), want.pixel(x, y)) << what << " at " << x << "," << y;
    for (int ty = 0; ty < Display::tileRows; ++ty)
        for (int tx = 0; tx < Display::tileColumns; ++tx)
            ASSERT_EQ(got.tileDirty(tx, ty), want.tileDirty(tx, ty))
                << what << " tile " << tx << "," << ty;
    ASSERT_EQ(got.changed(), want.changed()) << what;
}

struct Span {
    int x, y, width, height;
};

// Inside, across tile and word boundaries, onto colour already there, and off each edge.
const Span spans[] = {
    {.x = 0, .y = 0, .width = 1, .height = 1},
    {.x = 3, .y = 5, .width = 2, .height = 2},
    {.x = 7, .y = 16, .width = 9, .height = 3},
    {.x = 15, .y = 30, .width = 18, .height = 4},
    {.x = 30, .y = 40, .width = 35, .height = 2},
    {.x = 100, .y = 60, .width = 200, .height = 40},
    {.x = -5, .y = 10, .width = 20, .height = 3},
    {.x = 630, .y = 470, .width = 20, .height = 20},
    {.x = -10, .y = -10, .width = 700, .height = 500},
    {.x = 640, .y = 0, .width = 5, .height = 5},
    {.x = 0, .y = 480, .width = 5, .height = 5},
    {.x = -2, .y = 478, .width = 3, .height = 4},
    {.x = -20, .y = 0, .width = 10, .height = 5},
};

TEST(Display, BarsDrawAndMarkAsPixelByPixel) {
    NoBackend backend;
    for (const Span& s : spans)
        for (int colour : {0, 2, 9}) {
            Display got(backend), want(backend);
            prepare(got);
            prepare(want);
            got.setColour(colour);
            // Bar corners are inclusive, hence the - 1: x = 7, width = 9 gives columns 15 down to
            // 7.
            got.bar(s.x + s.width - 1, s.y, s.x, s.y + s.height - 1);  // corners in either order
            for (int y = s.y; y < s.y + s.height; ++y)
                for (int x = s.x; x < s.x + s.width; ++x) want.putPixel(x, y, colour);
            expectSame(got, want,
                       "bar at " + std::to_string(s.x) + "," + std::to_string(s.y) + " colour " +
                           std::to_string(colour));
        }
}

TEST(Display, PicturesDrawAndMarkAsPixelByPixel) {
    NoBackend backend;
    for (const Span& s : spans) {
        Bitmap bitmap;
        bitmap.width = s.width;
        bitmap.height = s.height;
        // Values run 2, 1, 2, 2, 4, 5, 2 and so on, with the first 0 at i = 16, so a picture also
        // holds the ground's two colours.
        for (int i = 0; i < s.width * s.height; ++i)
            bitmap.pixels.push_back(static_cast<uint8_t>(i % 3 == 0 ? 2 : i % 16));
        Display got(backend), want(backend);
        prepare(got);
        prepare(want);
        got.putBitmap(s.x, s.y, bitmap);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                want.putPixel(s.x + x, s.y + y, bitmap.pixels[y * s.width + x]);
        expectSame(got, want, "picture at " + std::to_string(s.x) + "," + std::to_string(s.y));
    }
}

TEST(Display, RedrawingTheSameMarksNothing) {
    NoBackend backend;
    Display d(backend);
    prepare(d);
    d.setColour(4);
    d.bar(10, 10, 100, 50);
    Bitmap bitmap;
    d.capture(0, 0, 200, 100, bitmap);
    // Capturing after the bar makes the picture equal to the screen; clearing after both leaves
    // only the marks of the redrawing.
    d.clearChanges();
    d.bar(10, 10, 100, 50);
    d.putBitmap(0, 0, bitmap);
    EXPECT_FALSE(d.changed());
}

}  // namespace
}  // namespace qv
