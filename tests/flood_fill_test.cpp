/*
 * Runs flood fills through the "f" and "F" keys in headless runs and compares the resulting cells,
 * the screen and, for some cases, the peak of the fill's stack with expected values. The expected
 * picture is built apart from the fill, out of rectangles drawn over a copy of the start picture
 * or over a new store. Tests that seed the model do so between start() and the pass that takes the
 * key, because that pass must find the shapes, the shade and the cursor in place. One test calls
 * the target rule directly, without a key.
 */
#include "ops/flood_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/colours.h"
#include "picture/views.h"
#include "support/headless_run.h"
#include "support/invariants.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::placeCursor;
using test::TempFolder;

// Inclusive rectangle of cells of the current picture.
struct Rect {
    // Both corners belong to the rectangle, so {50, 10, 50, 10, 2} is one cell. Shade 0 clears
    // cells, which lets a later rectangle cut a hole into an earlier one.
    int x1, y1, x2, y2, shade;
};

// Writes to the live model in picture coordinates, so in film mode the columns count from the
// current frame's left edge. The list order matters: {10, 5, 20, 15, 1} followed by {11, 6, 19,
// 14, 0} leaves an outline one cell thick.
void paint(Editor& editor, const std::vector<Rect>& rects) {
    for (const Rect& r : rects)
        for (int x = r.x1; x <= r.x2; ++x)
            for (int y = r.y1; y <= r.y2; ++y) editor.model.setPictureCell(x, y, r.shade);
}

// Draws the same rectangles into a separate store and leaves the editor alone. The editor serves
// only to turn a picture column into a store column and plane, so its mode and frame must be set
// before the call.
void paint(const Editor& editor, PictureStore& store, const std::vector<Rect>& rects) {
    for (const Rect& r : rects)
        for (int x = r.x1; x <= r.x2; ++x)
            for (int y = r.y1; y <= r.y2; ++y)
                store.setCell(editor.model.pictureX(x), y, editor.model.picturePlane(),
                              static_cast<uint8_t>(r.shade));
}

// Sets the mode and the frame in the state directly instead of through keys. Nothing is drawn
// here, so the caller redraws the strip afterwards.
void enterFilm(Editor& editor, int frame) {
    EditorState& s = editor.model.state;
    s.setFilmMode(true);
    s.frame = static_cast<int16_t>(frame);
}

// The strip preview shows every cell of rows firstRow..31 in its shade colour, the edit
// window its cells, and the message line is clear.
std::string screenMismatch(const test::Run& run, const Editor& e) {
    // A strip cell is two pixels wide and high, so one pixel per cell is enough: cell (10, 5) is
    // read at (70, 358).
    for (int x = 0; x <= e.model.state.lastColumn; ++x)
        for (int y = e.model.state.firstRow; y <= lastRow; ++y)
            if (run.pixel(2 * x + 50, 2 * y + 348) != shadeColour(e.model.pictureCell(x, y)))
                return "strip " + std::to_string(x) + "," + std::to_string(y);
    // An empty cell in the edit window shows the tile, not the colour of shade 0, so the wanted
    // colour is the tile's own pixel (7, 7).
    const int tileMiddle = e.cellTile.pixels[7 * static_cast<size_t>(e.cellTile.width) + 7];
    for (int c = 0; c < windowCells; ++c)
        for (int r = 0; r < windowCells; ++r) {
            // The window may be scrolled, so its cell (c, r) is looked up from the window's
            // position in the picture. Cells are 16 pixels apart and read near their middle: cell
            // (2, 0) at (67, 75).
            int shade =
                e.model.pictureCell(e.model.state.windowColumn + c, e.model.state.windowRow + r);
            int want = shade > 0 ? shadeColour(shade) : tileMiddle;
            if (run.pixel(16 * c + 35, 16 * r + 75) != want)
                return "edit window " + std::to_string(c) + "," + std::to_string(r);
        }
    for (int x = 314; x <= 591; ++x)
        for (int y = 170; y <= 189; ++y)
            if (run.pixel(x, y) != colours::background) return "message line";
    // An empty result means no difference; otherwise the text names the first place that differs,
    // which the failed expectation then prints.
    return "";
}

// One start picture and one fill from cell (x, y). An empty `after` means that the fill must leave
// the picture as it was.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<Rect> before;
    int paintShade;
    int x, y;
    std::vector<Rect> after;  // drawn over `before` gives the expected picture
    int stackPeak;            // 0: not checked
};

constexpr int all = logoLastColumn;

// The start cell is not painted for its own sake, only when the walk reaches it from a neighbour.
// So "single cell" changes nothing: the cell has shade 2 and no neighbour shares it. In "on the
// outline" the cell already has the paint shade 1, so the empty area is the target, and only the
// part right of column 10 is filled. The peaks of the empty logo equal its cell count: 31 rows of
// 256 columns, or 32 rows, 8192, with "/0".
const Case cases[] = {
    {.name = "empty logo",
     .arguments = {},
     .before = {},
     .paintShade = 1,
     .x = 0,
     .y = 1,
     .after = {{0, 1, all, lastRow, 1}},
     .stackPeak = 31 * 256},
    {.name = "empty logo with row 0",
     .arguments = {"/0"},
     .before = {},
     .paintShade = 1,
     .x = 0,
     .y = 0,
     .after = {{0, 0, all, lastRow, 1}},
     .stackPeak = 8192},
    // The first neighbour is below: the walk never comes back up to row 0.
    {.name = "row 0 corner",
     .arguments = {"/0"},
     .before = {},
     .paintShade = 1,
     .x = all,
     .y = 0,
     .after = {{0, 1, all, lastRow, 1}},
     .stackPeak = 0},
    {.name = "inside an outline",
     .arguments = {},
     .before = {{10, 5, 20, 15, 1}, {11, 6, 19, 14, 0}},
     .paintShade = 2,
     .x = 15,
     .y = 10,
     .after = {{11, 6, 19, 14, 2}},
     .stackPeak = 0},
    {.name = "on the outline",
     .arguments = {},
     .before = {{10, 1, 10, lastRow, 1}},
     .paintShade = 1,
     .x = 10,
     .y = 5,
     .after = {{11, 1, all, lastRow, 1}},
     .stackPeak = 0},
    {.name = "recolour a shape",
     .arguments = {},
     .before = {{30, 3, 40, 8, 2}, {41, 8, 50, 8, 2}},
     .paintShade = 3,
     .x = 35,
     .y = 5,
     .after = {{30, 3, 40, 8, 3}, {41, 8, 50, 8, 3}},
     .stackPeak = 0},
    {.name = "erase a shape",
     .arguments = {},
     .before = {{30, 3, 40, 8, 2}},
     .paintShade = 0,
     .x = 33,
     .y = 4,
     .after = {{30, 3, 40, 8, 0}},
     .stackPeak = 0},
    {.name = "erase the shape on the right",
     .arguments = {},
     .before = {{30, 3, 40, 8, 1}},
     .paintShade = 0,
     .x = 29,
     .y = 5,
     .after = {{30, 3, 40, 8, 0}},
     .stackPeak = 0},
    // Right neighbour empty: shade 3 is erased, first the area below; the one above stays.
    {.name = "erase shade 3 below",
     .arguments = {},
     .before = {{20, 11, 25, 15, 3}, {22, 3, 22, 9, 3}},
     .paintShade = 0,
     .x = 22,
     .y = 10,
     .after = {{20, 11, 25, 15, 0}},
     .stackPeak = 0},
    {.name = "no neighbour of shade 3",
     .arguments = {},
     .before = {{23, 11, 25, 13, 3}},
     .paintShade = 0,
     .x = 22,
     .y = 10,
     .after = {},
     .stackPeak = 0},
    {.name = "single cell",
     .arguments = {},
     .before = {{50, 10, 50, 10, 2}},
     .paintShade = 1,
     .x = 50,
     .y = 10,
     .after = {},
     .stackPeak = 0},
};

// Both keys must give the same result for each case, and each gets a fresh run, so no cells or
// shade carry over.
TEST(FloodFill, Cases) {
    for (const Case& c : cases)
        for (const char* key : {"f", "F"}) {
            SCOPED_TRACE(std::string(c.name) + " " + key);
            TempFolder folder;
            test::Run run(key, c.arguments);
            ASSERT_TRUE(run.start());
            Editor& e = run.editor();
            paint(e, c.before);
            e.model.state.paintShade = static_cast<int16_t>(c.paintShade);
            placeCursor(e, c.x, c.y);
            // The shapes went straight into the model, so the strip is drawn again before the key;
            // the screen check later reads its pixels.
            redrawStrip(e);
            // Copied after `before` is painted and ahead of the pass, so a cell outside `after`
            // has to keep its start shade.
            PictureStore expected = e.model.store;
            paint(e, expected, c.after);
            run.pass();
            EXPECT_EQ(test::brokenInvariant(e), "");
            // Rows start at 0 even without "/0", so a fill that strays into row 0 is caught. In
            // logo mode picture columns are the store columns of plane 0, hence the plain x and
            // plane 0 on the expected side.
            for (int x = 0; x <= e.model.state.lastColumn; ++x)
                for (int y = 0; y <= lastRow; ++y)
                    ASSERT_EQ(e.model.pictureCell(x, y), expected.cell(x, y, 0)) << x << "," << y;
            if (c.stackPeak != 0) {
                EXPECT_EQ(lastFillStackPeak(), c.stackPeak);
            }
            EXPECT_EQ(screenMismatch(run, e), "");
        }
}

// A shape that goes on into the next frame is filled only up to column 63 of its own.
TEST(FloodFill, FilmModeStaysInTheFrame) {
    TempFolder folder;
    test::Run run("f");
    ASSERT_TRUE(run.start());
    Editor& e = run.editor();
    enterFilm(e, 5);
    paint(e, {{50, 3, 63, 8, 2}});
    // Frames are 64 columns wide, four to a plane, so frame 5 covers columns 64..127 of plane 1
    // and its column 63 touches column 128.
    const int nextFrameX = 128;  // frame 6, plane 1
    // These cells have the shape's own shade 2 and adjoin it in the store, so a fill bounded by
    // shade alone would run on into them.
    for (int x = nextFrameX; x <= nextFrameX + 10; ++x)
        for (int y = 3; y <= 8; ++y) e.model.store.setCell(x, y, 1, 2);
    e.model.state.paintShade = 3;
    placeCursor(e, 60, 5);
    redrawStrip(e);
    PictureStore expected = e.model.store;
    paint(e, expected, {{50, 3, 63, 8, 3}});
    run.pass();
    EXPECT_EQ(test::brokenInvariant(e), "");
    // The whole store is compared, because a spill into frame 6 would not show in the current
    // picture's cells.
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 0; y <= lastRow; ++y)
                ASSERT_EQ(e.model.store.cell(x, y, z), expected.cell(x, y, z))
                    << x << "," << y << "," << z;
    EXPECT_EQ(screenMismatch(run, e), "");
}

// Target shades: the rules that let one key fill, recolour and erase.
TEST(FloodFill, TargetShade) {
    struct TargetCase {
        int cell, right, paint, target;
        bool lastColumn;
    };
    // A cell that differs from the paint shade is its own target, and painting shade 1 on shade 1
    // targets the empty cells, 0. Erasing from an empty cell takes the right neighbour's shade; if
    // that is 0 or there is no right neighbour, the target is 3.
    const TargetCase targets[] = {
        {.cell = 0, .right = 0, .paint = 1, .target = 0, .lastColumn = false},
        {.cell = 2, .right = 0, .paint = 1, .target = 2, .lastColumn = false},
        {.cell = 1, .right = 0, .paint = 1, .target = 0, .lastColumn = false},
        {.cell = 3, .right = 0, .paint = 3, .target = 0, .lastColumn = false},
        {.cell = 2, .right = 0, .paint = 0, .target = 2, .lastColumn = false},
        {.cell = 0, .right = 1, .paint = 0, .target = 1, .lastColumn = false},
        {.cell = 0, .right = 0, .paint = 0, .target = 3, .lastColumn = false},
        {.cell = 0, .right = 2, .paint = 0, .target = 3, .lastColumn = true},
    };
    for (const TargetCase& t : targets) {
        TempFolder folder;
        test::Run run("");
        ASSERT_TRUE(run.start());
        Editor& e = run.editor();
        // Column 100 has neighbours on both sides, while the last column has none on its right.
        int x = t.lastColumn ? logoLastColumn : 100;
        e.model.setPictureCell(x, 5, t.cell);
        if (!t.lastColumn)
            e.model.setPictureCell(x + 1, 5, t.right);
        else
            e.model.setPictureCell(x - 1, 5, t.right);  // a left neighbour does not count
        EXPECT_EQ(fillTarget(e.model, x, 5, t.paint), t.target)
            << t.cell << " " << t.right << " " << t.paint;
    }
}

// Joins n copies of a key name for a script; n = 0 gives an empty string.
std::string repeat(const std::string& key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key;
    return keys;
}

// Whole key scripts: the paint keys set the shade, "f" fills. Cells are given in store
// coordinates of plane 0; every other cell must be 0.
TEST(FloodFill, KeyScripts) {
    // An outline of shade 1 around columns 4..14, rows 3..11, drawn in draw mode.
    const std::string outline = repeat("<Right>", 4) + repeat("<Down>", 2) + "2<Space>" +
                                repeat("<Right>", 10) + repeat("<Down>", 8) + repeat("<Left>", 10) +
                                repeat("<Up>", 8) + "<Space>";
    struct Script {
        std::string keys;
        std::vector<std::string> arguments;
        std::vector<Rect> cells;  // drawn in this order
        int stackPeak;
    };
    // The digit keys are one above the shade they set: "2" paints shade 1 and "4" shade 3. The
    // outline ends where it began, at (4, 3), so "<Right><Down>" steps inside it to (5, 4). In the
    // last script the fill runs outside, so the expected cells are the full area in shade 3, then
    // the outline, then its inside put back to 0.
    const Script scripts[] = {
        {.keys = "2f", .arguments = {}, .cells = {{0, 1, all, lastRow, 1}}, .stackPeak = 31 * 256},
        {.keys = "2f", .arguments = {"/0"}, .cells = {{0, 0, all, lastRow, 1}}, .stackPeak = 8192},
        {.keys = "<Tab><PgUp>2f",
         .arguments = {},
         .cells = {{64, 1, 127, lastRow, 1}},
         .stackPeak = 31 * 64},
        {.keys = outline + "<Right><Down>3f",
         .arguments = {},
         .cells = {{4, 3, 14, 11, 1}, {5, 4, 13, 10, 2}},
         .stackPeak = 0},
        {.keys = outline + "<Home>4f",
         .arguments = {},
         .cells = {{0, 1, all, lastRow, 3}, {4, 3, 14, 11, 1}, {5, 4, 13, 10, 0}},
         .stackPeak = 0},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.keys);
        TempFolder folder;
        test::Run run(script.keys, script.arguments);
        ASSERT_TRUE(run.start());
        Editor& e = run.editor();
        while (run.pass()) ASSERT_EQ(test::brokenInvariant(e), "");
        PictureStore expected;
        // Later rectangles overwrite earlier ones, so the order in the script's list is part of
        // the expected picture.
        for (const Rect& r : script.cells)
            for (int x = r.x1; x <= r.x2; ++x)
                for (int y = r.y1; y <= r.y2; ++y)
                    expected.setCell(x, y, 0, static_cast<uint8_t>(r.shade));
        for (int z = 0; z < PictureStore::planes; ++z)
            for (int x = 0; x < PictureStore::columns; ++x)
                for (int y = 0; y <= lastRow; ++y)
                    ASSERT_EQ(e.model.store.cell(x, y, z), expected.cell(x, y, z))
                        << x << "," << y << "," << z;
        // Each script fills once, so the peak read after the last pass belongs to that fill; 0
        // skips the check.
        if (script.stackPeak != 0) {
            EXPECT_EQ(lastFillStackPeak(), script.stackPeak);
        }
        EXPECT_EQ(screenMismatch(run, e), "");
    }
}

}  // namespace
}  // namespace qv
