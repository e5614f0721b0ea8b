// Free selections with the keys and the mouse: "m" and its marquee, Ctrl+C, Ctrl+X and
// Ctrl+V across logos, frames and modes, each change one undo step; and the clip's placing on
// a bare model.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ops/cell_copy.h"
#include "ops/shapes.h"
#include "picture/colours.h"
#include "picture/edit_grid.h"
#include "picture/views.h"
#include "support/headless_run.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::TempFolder;

std::string repeat(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += key;
    return keys;
}

// A logo (film false) or a frame of the film.
struct Place {
    bool film = false;
    int index = 0;
};

int storeX(Place p, int c) {
    return p.film ? (p.index % 4) * frameColumns + c : c;
}
int storeZ(Place p) {
    return p.film ? p.index / 4 : p.index;
}
int lastColumnOf(Place p) {
    return p.film ? filmLastColumn : logoLastColumn;
}

// A window cell's middle, as a point of a mouse token.
std::string cellPoint(int c, int r) {
    return std::to_string(16 * c + 34) + " " + std::to_string(16 * r + 74);
}

struct CopyCase {
    const char* name;
    std::string keys;
    Place from;
    CellRect area;  // the selection, in the picture `from`
    bool cut = false;
    Place to;
    int column = 0, row = 0;  // where the copy's top-left lands
};

const CopyCase copyCases[] = {
    {.name = "copied from logo 1 into logo 2, moved by the arrows",
     .keys = "<Right><Right><Down>m<Right><Right><Right><Down><Down><Enter><code 3><F2>" +
             repeat("<Right>", 5) + "<code 22><Right><Down><Enter>",
     .from = {},
     .area = {2, 2, 5, 4},
     .to = {.film = false, .index = 1},
     .column = 11,
     .row = 5},
    {.name = "cut and pasted in the same logo: a move",
     .keys = "m<Right><Right><Right><Down><Down><Enter><code 24>" + repeat("<Right>", 5) +
             "<Down><Down><Down><code 22><Enter>",
     .from = {},
     .area = {0, 1, 3, 3},
     .cut = true,
     .to = {},
     .column = 8,
     .row = 6},
    {.name = "from a logo into film frame 3",
     .keys = "<F3>m<Right><Right><Right><Right><Down><Enter><code 3><Tab><PgUp><PgUp><PgUp>"
             "<Right><Right><code 22><Enter>",
     .from = {.film = false, .index = 2},
     .area = {0, 1, 4, 2},
     .to = {.film = true, .index = 3},
     .column = 2,
     .row = 1},
    {.name = "across the window's edge, from frame 0 into frame 5",
     .keys = "<Tab>m" + repeat("<Right>", 20) + "<Down><Down><Enter><code 3>" +
             repeat("<PgUp>", 5) + "<code 22><Enter>",
     .from = {.film = true, .index = 0},
     .area = {0, 1, 20, 3},
     .to = {.film = true, .index = 5},
     .column = 20,
     .row = 3},
    {.name = "at the picture's last cell, the rest cut off",
     .keys = "m<Right><Right><Down><Enter><code 3><End><code 22><Enter>",
     .from = {},
     .area = {0, 1, 2, 2},
     .to = {},
     .column = 255,
     .row = 31},
    {.name = "selected, copied and moved with the mouse",
     .keys = "m<drag " + cellPoint(1, 2) + " " + cellPoint(3, 5) + "><code 3><code 22><drag " +
             cellPoint(7, 7) + " " + cellPoint(9, 4) + "><Enter>",
     .from = {},
     .area = {1, 2, 3, 5},
     .to = {},
     .column = 5,
     .row = 2},
};

// The store after the case: the area emptied for a cut, then the copy placed, cut to the
// target picture's working rows and columns.
PictureStore expectedAfter(const PictureStore& before, const CopyCase& c) {
    PictureStore after = before;
    if (c.cut)
        for (int r = c.area.top; r <= c.area.bottom; ++r)
            for (int col = c.area.left; col <= c.area.right; ++col)
                after.setCell(storeX(c.from, col), r, storeZ(c.from), 0);
    for (int r = 0; r < c.area.height(); ++r)
        for (int col = 0; col < c.area.width(); ++col) {
            int x = c.column + col, y = c.row + r;
            if (x > lastColumnOf(c.to) || y > lastRow) continue;
            after.setCell(
                storeX(c.to, x), y, storeZ(c.to),
                before.cell(storeX(c.from, c.area.left + col), c.area.top + r, storeZ(c.from)));
        }
    return after;
}

bool sameStore(const PictureStore& a, const PictureStore& b) {
    PictureStore::Packed pa, pb;
    a.pack(pa);
    b.pack(pb);
    return pa == pb;
}

// Each case on a store of random shades, then "u" for each step it made: the store as it was.
TEST(Selection, CopyCutAndPasteAcrossLogosFramesAndModes) {
    for (const CopyCase& c : copyCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const int steps = c.cut ? 2 : 1;
        test::Run run(c.keys + repeat("u", steps));
        ASSERT_TRUE(run.start());
        test::fillRandom(run.editor().model.store, 11);
        const PictureStore before = run.editor().model.store;
        while (run.headless.keysLeft() > static_cast<size_t>(steps) && run.pass()) {
        }
        EXPECT_TRUE(sameStore(run.editor().model.store, expectedAfter(before, c)));
        EXPECT_EQ(run.app->history.undoable(), steps);
        EXPECT_EQ(run.state().filmMode, c.to.film);
        // The placed copy is the selection now.
        CellRect placed = run.app->model.keptSelection();
        EXPECT_EQ(placed.left, c.column);
        EXPECT_EQ(placed.top, c.row);
        EXPECT_EQ(test::messageLine(run), "");
        while (run.pass()) {
        }
        EXPECT_TRUE(sameStore(run.editor().model.store, before));
    }
}

// The marquee runs along the selection's edge in the edit window and the strip preview; Esc
// drops it without the quit question, a second Esc asks.
TEST(Selection, TheMarqueeShowsUntilEsc) {
    TempFolder folder;
    test::Run run("<Down>m<Right><Right><Down><Enter><Esc><Esc>");
    ASSERT_TRUE(run.start());
    while (run.headless.keysLeft() > 2) run.pass();
    EXPECT_TRUE((run.app->model.keptSelection() == CellRect{0, 2, 2, 3}));
    PixelRect corner = editGrid(run.editor()).cell(0, 2);
    EXPECT_EQ(run.pixel(corner.left, corner.top), colours::marquee);
    EXPECT_EQ(run.pixel(corner.left + 2, corner.top), colours::marqueeGap);
    PixelRect inside = editGrid(run.editor()).cell(1, 2);
    EXPECT_NE(run.pixel(inside.left + 5, inside.bottom), colours::marquee);
    EXPECT_EQ(run.pixel(50, 348 + 2 * 2), colours::marquee) << "the strip's corner dot";
    run.pass();
    EXPECT_TRUE(run.app->model.keptSelection().empty());
    EXPECT_NE(run.pixel(corner.left, corner.top), colours::marquee);
    EXPECT_EQ(test::messageLine(run), "");
    EXPECT_FALSE(run.app->quitConfirmed);
    run.pass();
    EXPECT_EQ(test::messageLine(run), "Beenden ?");
}

// Esc drops the selection being made, and a floating piece: the store and the selection
// stay as they were. Ctrl+C and Ctrl+X without a selection, and Ctrl+V with nothing copied,
// say so and change nothing.
TEST(Selection, EscAndMissingSelectionsChangeNothing) {
    struct Case {
        std::string keys;
        std::string message;
        bool selectionKept;
    };
    const Case cases[] = {
        {.keys = "m<Right><Down><Esc>", .message = "", .selectionKept = false},
        {.keys = "m<Right><Enter><code 3><Down><code 22><Right><Esc>",
         .message = "",
         .selectionKept = true},
        {.keys = "<code 3>", .message = "Keine Auswahl (m)", .selectionKept = false},
        {.keys = "<code 24>", .message = "Keine Auswahl (m)", .selectionKept = false},
        {.keys = "<code 22>", .message = "Nichts kopiert", .selectionKept = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_TRUE(run.start());
        test::fillRandom(run.editor().model.store, 5);
        const PictureStore before = run.editor().model.store;
        while (run.pass()) {
        }
        EXPECT_TRUE(sameStore(run.editor().model.store, before));
        EXPECT_EQ(run.app->history.undoable(), 0);
        EXPECT_EQ(test::messageLine(run), c.message);
        EXPECT_EQ(run.app->model.keptSelection() == (CellRect{0, 1, 1, 1}), c.selectionKept);
    }
}

// The selection of the cases below: columns 40..44, rows 4..7 (the cursor starts on 40, 4).
const std::string selectBox = "m<Right><Right><Right><Right><Down><Down><Down><Enter>";
constexpr int boxLeft = 40, boxRight = 44, boxTop = 4, boxBottom = 7;

bool inBox(int x, int y) {
    return x >= boxLeft && x <= boxRight && y >= boxTop && y <= boxBottom;
}

// The old cell where the box is not, and row 0 empty, as the strip redraw leaves it.
int outside(const test::Picture& o, int x, int y) {
    return y == 0 ? 0 : o[x][y];
}

// While a selection is kept, the upper-case keys work on it, the lower-case ones still on the
// whole picture.
TEST(Selection, UpperCaseKeysWorkOnTheSelection) {
    using test::Picture;
    const test::PictureCase cases[] = {
        {.keys = selectBox + "H",
         .frame = -1,
         .cursorColumn = boxLeft,
         .slashZero = false,
         .expected =
             [](const Picture& o, int x, int y) {
                 return inBox(x, y) ? o[boxLeft + boxRight - x][y] : outside(o, x, y);
             },
         .message = ""},
        {.keys = selectBox + "V",
         .frame = 5,
         .cursorColumn = boxLeft,
         .slashZero = false,
         .expected =
             [](const Picture& o, int x, int y) {
                 return inBox(x, y) ? o[x][boxTop + boxBottom - y] : outside(o, x, y);
             },
         .message = ""},
        {.keys = selectBox + "R",
         .frame = -1,
         .cursorColumn = boxLeft,
         .slashZero = false,
         .expected = [](const Picture& o, int x,
                        int y) { return inBox(x, y) ? 3 - o[x][y] : outside(o, x, y); },
         .message = ""},
        {.keys = selectBox + "W2134",
         .frame = 9,
         .cursorColumn = boxLeft,
         .slashZero = false,
         .expected =
             [](const Picture& o, int x, int y) {
                 const int map[] = {1, 0, 2, 3};
                 return inBox(x, y) ? map[o[x][y]] : outside(o, x, y);
             },
         .message = ""},
        {.keys = selectBox + "Z2<Right>",
         .frame = -1,
         .cursorColumn = boxLeft,
         .slashZero = false,
         .expected =
             [](const Picture& o, int x, int y) {
                 const int width = boxRight - boxLeft + 1;
                 return inBox(x, y) ? o[boxLeft + (x - boxLeft + width - 2) % width][y]
                                    : outside(o, x, y);
             },
         .message = "Ziehen 1..256 <> 2"},
        // "3" paints the box's first cell and makes shade 2 the paint shade.
        {.keys = "3" + selectBox + "Dj",
         .frame = -1,
         .cursorColumn = boxLeft,
         .slashZero = false,
         .expected = [](const Picture& o, int x,
                        int y) { return inBox(x, y) ? 2 : outside(o, x, y); },
         .message = ""},
        {.keys = selectBox + "Nj",
         .frame = 2,
         .cursorColumn = boxLeft,
         .slashZero = false,
         .expected = [](const Picture& o, int x,
                        int y) { return inBox(x, y) ? 0 : outside(o, x, y); },
         .message = ""},
        // The lower-case key: the whole picture, the selection kept.
        {.keys = selectBox + "h",
         .frame = -1,
         .cursorColumn = boxLeft,
         .slashZero = false,
         .expected = [](const Picture& o, int x, int y) { return y ? o[255 - x][y] : 0; },
         .message = ""},
        // Dropped by Esc: "H" on the cursor block again.
        {.keys = selectBox + "<Esc>H",
         .frame = -1,
         .cursorColumn = boxLeft,
         .slashZero = false,
         .expected = [](const Picture& o, int x,
                        int y) { return y == 0               ? 0
                                        : x >= 32 && x <= 63 ? o[95 - x][y]
                                                             : o[x][y]; },
         .message = ""},
    };
    for (const test::PictureCase& c : cases) test::checkPictureCase(c);
}

// "F" fills within the selection; "f", and "F" without one, the whole picture's area. "2"
// paints the first cell and makes shade 1 the paint shade.
TEST(Selection, FloodFillStaysInTheSelection) {
    struct Case {
        std::string keys;
        int filled;
    };
    const Case cases[] = {
        {.keys = "<Down>2m<Right><Right><Right><Down><Enter>F", .filled = 4 * 2},
        {.keys = "<Down>2m<Right><Right><Right><Down><Enter>f", .filled = 256 * 31},
        {.keys = "<Down>2F", .filled = 256 * 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TempFolder folder;
        test::Run run(c.keys);
        ASSERT_EQ(run.runAll(), 0);
        int filled = 0;
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 0; y < PictureStore::rows; ++y) {
                int shade = run.editor().model.pictureCell(x, y);
                filled += shade == 1;
                const bool inSelection = x <= 3 && y >= 2 && y <= 3;
                EXPECT_TRUE(c.filled != 8 || (shade == 1) == inSelection) << x << "," << y;
            }
        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(run.app->history.undoable(), 2) << "the paint, then the fill";
    }
}

// The clip on a bare model: replacing what is there, cut to the rows and columns allowed.
TEST(Selection, AClipIsPlacedWithinItsArea) {
    auto model = std::make_unique<Model>();
    for (int c = 0; c < 3; ++c)
        for (int r = 1; r < 3; ++r) model->setPictureCell(c, r, 1 + (c + r) % 3);
    CellClip clip;
    copyCells(*model, {0, 1, 2, 2}, clip);
    ASSERT_EQ(clip.width, 3);
    ASSERT_EQ(clip.height, 2);
    model->setPictureCell(41, 0, 2);
    CellRect landed = placeClip(*model, clip, 40, 0, workingArea(*model));
    EXPECT_TRUE((landed == CellRect{40, 1, 42, 1})) << "row 0 and what lies below it are out";
    for (int c = 0; c < 3; ++c) EXPECT_EQ(model->pictureCell(40 + c, 1), clip.at(c, 1));
    EXPECT_EQ(model->pictureCell(41, 0), 2);
    EXPECT_EQ(model->pictureCell(40, 2), 0);
    landed = placeClip(*model, clip, 254, 31, workingArea(*model));
    EXPECT_TRUE((landed == CellRect{254, 31, 255, 31}));
    EXPECT_EQ(model->pictureCell(255, 31), clip.at(1, 0));
}

}  // namespace
}  // namespace qv
