// The shape commands with the keys and the mouse: a preview that follows the cursor and
// leaves the store alone, Enter (or a drag's release) draws the shape in the paint shade,
// Esc leaves everything as it was.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ops/shapes.h"
#include "picture/colours.h"
#include "picture/edit_grid.h"
#include "picture/views.h"
#include "support/headless_run.h"
#include "support/picture_fixture.h"

namespace qv {
namespace {

using test::TempFolder;

// Window cell (c, r)'s colour in the middle of its tile.
int windowCellColour(const test::Run& run, int c, int r) {
    PixelRect box = editGrid(run.app->editor).cell(c, r);
    return run.pixel((box.left + box.right) / 2, (box.top + box.bottom) / 2);
}

// A fresh store with the cell (column1, row1) of the run's current picture painted in shade
// 3 and then the shape drawn in that shade.
PictureStore expectedStore(const test::Run& run, Shape shape, ShapeCorners corners, int column1,
                           int row1) {
    auto model = std::make_unique<Model>();
    model->state = run.app->model.state;
    model->setPictureCell(column1, row1, 3);
    drawShape(*model, shape, corners, 3, workingArea(*model));
    return model->store;
}

bool sameStore(const PictureStore& a, const PictureStore& b) {
    PictureStore::Packed pa, pb;
    a.pack(pa);
    b.pack(pb);
    return pa == pb;
}

// Each shape by its keys: from the cursor cell to where the keys took the cursor, in the
// paint shade; "4" paints the first corner in shade 3 and makes that the paint shade.
TEST(ShapeCommands, EnterDrawsTheShapeFromTheFirstCellToTheCursor) {
    struct Case {
        std::string keys;
        Shape shape;
        ShapeCorners corners;
        std::vector<std::string> arguments = {};
        int frame = -1;
    };
    const Case cases[] = {
        {.keys = "<Right><Down>4g<Right><Right><Right><Down><Enter>",
         .shape = Shape::line,
         .corners = {1, 2, 4, 3}},
        // Reversed: the cursor goes up and left of the first corner.
        {.keys = "<End>4k<Left><Left><Left><Up><Up><Enter>",
         .shape = Shape::rectangle,
         .corners = {255, 31, 252, 29}},
        // Across the window's right edge: the window scrolls by 8 on the way.
        {.keys = "<Right><Right><Right><Right><Right><Right><Right><Right><Right><Right>4K"
                 "<Right><Right><Right><Right><Right><Right><Right><Right><Down><Down><Enter>",
         .shape = Shape::filledRectangle,
         .corners = {10, 1, 18, 3}},
        {.keys = "4x<Right><Right><Right><Right><Right><Right><Down><Down><Down><Down><Enter>",
         .shape = Shape::ellipse,
         .corners = {0, 1, 6, 5}},
        // Up from row 1 stays on row 1, as the arrows do elsewhere.
        {.keys = "4X<Right><Right><Up><Up><Enter>",
         .shape = Shape::filledEllipse,
         .corners = {0, 1, 2, 1}},
        // With /0 the cursor reaches row 0, and so does the shape.
        {.keys = "<Down><Down>4g<Right><Up><Up><Enter>",
         .shape = Shape::line,
         .corners = {0, 2, 1, 0},
         .arguments = {"/0"}},
        {.keys = "<Tab><PgUp><PgUp><PgUp><PgUp><PgUp>4k<Right><Right><Down><Enter>",
         .shape = Shape::rectangle,
         .corners = {0, 1, 2, 2},
         .frame = 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TempFolder folder;
        test::Run run(c.keys, c.arguments);
        ASSERT_EQ(run.runAll(), 0);
        EXPECT_EQ(run.state().frame, c.frame < 0 ? 0 : c.frame);
        EXPECT_TRUE(
            sameStore(run.app->model.store,
                      expectedStore(run, c.shape, c.corners, c.corners.column1, c.corners.row1)));
        EXPECT_EQ(run.app->history.undoable(), 2) << "the paint, then the shape";
        EXPECT_EQ(test::messageLine(run), "");
    }
}

// The edit window's cell tiles, without the gaps where the cursor frame is drawn.
std::vector<uint8_t> editWindowOf(const test::Run& run) {
    std::vector<uint8_t> pixels;
    for (int c = 0; c < windowCells; ++c)
        for (int r = 0; r < windowCells; ++r) {
            PixelRect box = editGrid(run.app->editor).cell(c, r);
            for (int y = box.top; y <= box.bottom; ++y)
                for (int x = box.left; x <= box.right; ++x)
                    pixels.push_back(static_cast<uint8_t>(run.pixel(x, y)));
        }
    return pixels;
}

// While the cursor moves the shape shows in the edit window and the strip preview, and the
// store holds none of it (the run ends inside the command); Esc then leaves the edit window
// and the store as they were before the key.
TEST(ShapeCommands, ThePreviewLeavesTheStoreAndEscLeavesThePicture) {
    TempFolder folder;
    test::Run before("<Down>3");
    ASSERT_EQ(before.runAll(), 0);
    test::Run during("<Down>3K<Right><Right><Down>");
    ASSERT_EQ(during.runAll(), 0);
    test::Run after("<Down>3K<Right><Right><Down><Esc>");
    ASSERT_EQ(after.runAll(), 0);

    EXPECT_EQ(test::messageLine(during), "Rechteck voll: Pfeile, Enter/Esc");
    EXPECT_EQ(windowCellColour(during, 2, 3), shadeColour(2));
    EXPECT_EQ(during.pixel(50 + 2 * 2, 348 + 2 * 3), shadeColour(2)) << "the strip preview";
    EXPECT_NE(windowCellColour(during, 3, 3), shadeColour(2)) << "outside the shape";
    EXPECT_TRUE(sameStore(during.app->model.store, before.app->model.store));

    EXPECT_TRUE(sameStore(after.app->model.store, before.app->model.store));
    EXPECT_TRUE(editWindowOf(after) == editWindowOf(before));
    EXPECT_EQ(after.pixel(50 + 2 * 2, 348 + 2 * 3), shadeColour(0));
    EXPECT_EQ(after.app->history.undoable(), 1);
    EXPECT_EQ(test::messageLine(after), "");
}

// With the mouse: the key, then a drag from corner to corner; the release draws. Presses
// outside the edit window and the right button change nothing.
TEST(ShapeCommands, ADragGoesFromCornerToCorner) {
    auto centre = [](const test::Run& run, int c, int r) {
        PixelRect box = editGrid(run.app->editor).cell(c, r);
        return std::to_string((box.left + box.right) / 2) + " " +
               std::to_string((box.top + box.bottom) / 2);
    };
    TempFolder folder;
    test::Run probe("");
    ASSERT_TRUE(probe.start());
    const std::string script = "<Right>4x<click 600 20><rclick " + centre(probe, 9, 9) + "><drag " +
                               centre(probe, 3, 2) + " " + centre(probe, 12, 8) + ">";
    test::Run run(script);
    ASSERT_EQ(run.runAll(), 0);
    EXPECT_TRUE(
        sameStore(run.app->model.store, expectedStore(run, Shape::ellipse, {3, 2, 12, 8}, 1, 1)));
    EXPECT_EQ(run.app->history.undoable(), 2);
    EXPECT_EQ(run.state().cursorColumn, 12);
    EXPECT_EQ(run.state().cursorRow, 8);
}

}  // namespace
}  // namespace qv
