// The picture operations on a bare model: no screen, no editor, no keys.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ops/clearing.h"
#include "ops/copy_place.h"
#include "ops/drag.h"
#include "ops/flood_fill.h"
#include "ops/frames.h"
#include "ops/mirror.h"
#include "ops/painting.h"
#include "ops/row_shift.h"
#include "ops/shade_swap.h"

namespace qv {
namespace {

// A cell in store coordinates: column, row, plane and shade. A frame's own columns differ from
// these: column 6 of frame 5 is x 70 here.
struct StoreCell {
    int x, y, z, shade;
};

// One row of the table below. Both function members are plain pointers, so the lambdas in the
// table cannot capture and each writes out its own arguments.
struct OpCase {
    const char* name;
    std::vector<StoreCell> before;
    void (*prepare)(Model&);  // the state before the operation, beyond a fresh one
    CellRect (*operation)(Model&);
    std::vector<StoreCell> after;  // every cell that is not empty afterwards
    // Corners are left, top, right, bottom, all inclusive: {32, 0, 63, 31} is one block of 32
    // columns. Operations that return something else are wrapped; the wrapper checks that result
    // and returns an empty-braced rectangle to match {} here.
    CellRect changed;              // what the operation says it changed
};

// The border of columns 4..8, rows 4..6 in shade 1, around three empty cells.
std::vector<StoreCell> boxOfOnes() {
    std::vector<StoreCell> cells;
    for (int x = 4; x <= 8; ++x) cells.insert(cells.end(), {{x, 4, 0, 1}, {x, 6, 0, 1}});
    // The loop gave 10 cells for the top and bottom edges; the two side cells of row 5 make 12 and
    // leave columns 5..7 of that row empty.
    cells.insert(cells.end(), {{4, 5, 0, 1}, {8, 5, 0, 1}});
    return cells;
}

std::vector<StoreCell> withCells(std::vector<StoreCell> cells, std::vector<StoreCell> more) {
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

// The test calls prepare unconditionally, so a case without special state still needs a function,
// one that does nothing.
void freshState(Model&) {}
// Cursor on picture cell (40, 5), in the second block.
void cursorInBlock1(Model& m) {
    // 32 + 8 = 40 and 40 / 32 is 1, so the cursor block covers columns 32..63.
    m.state.windowColumn = 32;
    m.state.cursorColumn = 8;
    m.state.windowRow = 0;
    m.state.cursorRow = 5;
}
void onLogo2(Model& m) {
    m.state.logo = 2;
}
// Film mode, frame 5 (columns 64..127 of plane 1).
void onFrame5(Model& m) {
    // Four frames of 64 columns share a plane: 5 % 4 = 1 gives first column 64, and 5 / 4 = 1
    // gives plane 1.
    m.state.setFilmMode(true);
    m.state.frame = 5;
}

// Several cases plant a cell outside the region to show that it stays. Mirroring columns and
// rotating sideways include row 0, while mirroring rows, rotating up and clearing the whole
// picture start at row 1. In the merge, an empty cell of logo 1 leaves the 2 at (9, 9) of logo 2
// alone; placing a block replaces its target instead, so the 1 at (230, 6) goes.
const OpCase opCases[] = {
    {.name = "mirror columns of the picture",
     .before = {{0, 5, 0, 2}, {10, 0, 0, 1}},
     .prepare = freshState,
     .operation = [](Model& m) { return mirrorColumns(m, regionOf(m, Area::picture)); },
     .after = {{255, 5, 0, 2}, {245, 0, 0, 1}},
     .changed = {0, 0, 255, 31}},
    {.name = "mirror columns of the cursor block",
     .before = {{32, 5, 0, 2}, {0, 5, 0, 3}},
     .prepare = cursorInBlock1,
     .operation = [](Model& m) { return mirrorColumns(m, regionOf(m, Area::cursorBlock)); },
     .after = {{63, 5, 0, 2}, {0, 5, 0, 3}},
     .changed = {32, 0, 63, 31}},
    {.name = "mirror columns of a region of rows",
     .before = {{10, 3, 0, 1}, {10, 9, 0, 2}},
     .prepare = freshState,
     .operation =
         [](Model& m) {
             // Column x goes to 10 + 12 - x, so 10 lands on 12; row 9 lies below the region and
             // stays.
             return mirrorColumns(m, {10, 2, 12, 4});
         },
     .after = {{12, 3, 0, 1}, {10, 9, 0, 2}},
     .changed = {10, 2, 12, 4}},
    {.name = "mirror rows keeps row 0",
     .before = {{3, 1, 0, 1}, {3, 0, 0, 2}, {4, 16, 0, 3}},
     .prepare = freshState,
     .operation = [](Model& m) { return mirrorRows(m, regionOf(m, Area::picture)); },
     .after = {{3, 31, 0, 1}, {3, 0, 0, 2}, {4, 16, 0, 3}},
     .changed = {0, 1, 255, 31}},
    {.name = "mirror rows of a region about its middle",
     .before = {{5, 5, 0, 1}, {6, 6, 0, 2}, {5, 9, 0, 3}},
     .prepare = freshState,
     .operation =
         [](Model& m) {
             return mirrorRows(m, {5, 5, 6, 7});
         },
     .after = {{5, 7, 0, 1}, {6, 6, 0, 2}, {5, 9, 0, 3}},
     .changed = {5, 5, 6, 7}},
    {.name = "insert a cell at the cursor",
     .before = {{40, 5, 0, 1}, {255, 5, 0, 3}},
     .prepare = cursorInBlock1,
     .operation = insertCursorCell,
     .after = {{41, 5, 0, 1}},
     .changed = {40, 5, 255, 5}},
    {.name = "delete the cursor cell",
     .before = {{40, 5, 0, 1}, {41, 5, 0, 2}},
     .prepare = cursorInBlock1,
     .operation = deleteCursorCell,
     .after = {{40, 5, 0, 2}},
     .changed = {40, 5, 255, 5}},
    {.name = "rotate the picture left",
     .before = {{0, 3, 0, 2}},
     .prepare = freshState,
     .operation = [](Model& m) { return rotatePicture(m, DragDirection::left, 1); },
     .after = {{255, 3, 0, 2}},
     .changed = {0, 0, 255, 31}},
    {.name = "rotate the picture up wraps within rows 1..31",
     .before = {{7, 1, 0, 2}},
     .prepare = freshState,
     .operation = [](Model& m) { return rotatePicture(m, DragDirection::up, 1); },
     .after = {{7, 31, 0, 2}},
     .changed = {0, 1, 255, 31}},
    {.name = "rotate the cursor block right",
     .before = {{63, 3, 0, 2}, {64, 3, 0, 1}},
     .prepare = cursorInBlock1,
     .operation =
         [](Model& m) {
             return rotateBlock(m, regionOf(m, Area::cursorBlock), DragDirection::right, 1);
         },
     .after = {{32, 3, 0, 2}, {64, 3, 0, 1}},
     .changed = {32, 0, 63, 31}},
    {.name = "rotate a region up within its rows",
     .before = {{20, 4, 0, 2}, {21, 6, 0, 1}, {20, 8, 0, 3}},
     .prepare = freshState,
     .operation =
         [](Model& m) {
             // Row 4 leaves at the top and comes back in row 6, the last of the region; row 8 is
             // outside and stays.
             return rotateBlock(m, {20, 4, 21, 6}, DragDirection::up, 1);
         },
     .after = {{20, 6, 0, 2}, {21, 5, 0, 1}, {20, 8, 0, 3}},
     .changed = {20, 4, 21, 6}},
    {.name = "merge logo 1 into the current logo",
     .before = {{7, 7, 1, 3}, {7, 7, 2, 1}, {8, 0, 1, 1}, {9, 9, 2, 2}},
     .prepare = onLogo2,
     .operation = [](Model& m) { return mergeLogo(m, 1); },
     .after = {{7, 7, 1, 3}, {7, 7, 2, 3}, {8, 0, 1, 1}, {8, 0, 2, 1}, {9, 9, 2, 2}},
     .changed = {0, 0, 255, 31}},
    {.name = "place the cursor block into block 8 of logo 3",
     .before = {{40, 5, 0, 2}, {230, 6, 3, 1}},
     .prepare = cursorInBlock1,
     .operation = [](Model& m) { return placeLogoBlock(m, 3, 7); },
     .after = {{40, 5, 0, 2}, {232, 5, 3, 2}},
     .changed = {224, 0, 255, 31}},
    {.name = "duplicate frame 5 into frame 6",
     .before = {{70, 4, 1, 2}},
     .prepare = onFrame5,
     .operation =
         [](Model& m) {
             // Frame 6 starts at column (6 % 4) * 64 = 128 of the same plane, so the cell at 70 is
             // copied to 70 + 64 = 134.
             EXPECT_TRUE(duplicateCurrentFrame(m));
             return CellRect{};
         },
     .after = {{70, 4, 1, 2}, {134, 4, 1, 2}},
     .changed = {}},
    {.name = "move frame 5 earlier",
     .before = {{70, 4, 1, 2}, {0, 4, 1, 1}},
     .prepare = onFrame5,
     .operation =
         [](Model& m) {
             // Frames 5 and 4 trade places, columns 64..127 with 0..63, so the cell at 70 moves to
             // 6 and the one at 0 to 64.
             EXPECT_TRUE(moveCurrentFrame(m, -1));
             return CellRect{};
         },
     .after = {{6, 4, 1, 2}, {64, 4, 1, 1}},
     .changed = {}},
    {.name = "paint the cursor cell of frame 5",
     .before = {{70, 4, 1, 2}},
     .prepare =
         [](Model& m) {
             onFrame5(m);
             m.state.cursorColumn = 6;
             m.state.cursorRow = 4;
         },
     .operation =
         [](Model& m) {
             EXPECT_TRUE(paintCursorCell(m, 3));
             EXPECT_EQ(m.state.paintShade, 3);
             return CellRect{};
         },
     .after = {{70, 4, 1, 3}},
     .changed = {}},
    {.name = "paint the cursor cell empty",
     .before = {{40, 5, 0, 1}, {41, 5, 0, 2}},
     .prepare = cursorInBlock1,
     .operation =
         [](Model& m) {
             m.state.paintShade = 0;
             // The result tells about the paint shade, not the cell: the cell goes from 1 to 0 and
             // the call still returns false.
             EXPECT_FALSE(paintCursorCell(m, 0)) << "the paint shade stays";
             return CellRect{};
         },
     .after = {{41, 5, 0, 2}},
     .changed = {}},
    {.name = "clear every plane below row 0",
     .before = {{1, 1, 0, 1}, {200, 31, 3, 2}, {5, 0, 2, 3}},
     .prepare = freshState,
     .operation = clearAllPlanes,
     .after = {{5, 0, 2, 3}},
     .changed = {0, 1, 255, 31}},
    // The walk goes right first and paints the start cell on its way back.
    {.name = "flood fill inside a box of 1s",
     .before = boxOfOnes(),
     .prepare =
         [](Model& m) {
             // (5, 5) is the left end of the empty cells. The border stops the fill although it
             // holds 1 and not the paint shade 2.
             m.state.cursorColumn = 5;
             m.state.cursorRow = 5;
             m.state.paintShade = 2;
         },
     .operation =
         [](Model& m) { return floodFill(m, regionOf(m, Area::picture), [](int, int) {}); },
     .after = withCells(boxOfOnes(), {{5, 5, 0, 2}, {6, 5, 0, 2}, {7, 5, 0, 2}}),
     .changed = {5, 5, 7, 5}},
    {.name = "flood fill stays inside its region",
     .before = {},
     .prepare =
         [](Model& m) {
             m.state.cursorColumn = 5;
             m.state.cursorRow = 5;
             m.state.paintShade = 3;
         },
     .operation =
         [](Model& m) {
             // On an empty picture only the region bounds the fill. Its corners are inclusive, so
             // 3 columns by 2 rows give 6 cells.
             return floodFill(m, {4, 4, 6, 5}, [](int, int) {});
         },
     .after = {{4, 4, 0, 3}, {5, 4, 0, 3}, {6, 4, 0, 3}, {4, 5, 0, 3}, {5, 5, 0, 3}, {6, 5, 0, 3}},
     .changed = {4, 4, 6, 5}},
    {.name = "flood fill from outside its region fills nothing",
     .before = {},
     .prepare = [](Model& m) { m.state.paintShade = 3; },
     .operation =
         [](Model& m) {
             return floodFill(m, {4, 4, 6, 5}, [](int, int) {});
         },
     .after = {},
     .changed = {}},
};

// Counts over all planes, so a write to the wrong logo or frame is noticed too.
int nonEmptyCells(const PictureStore& store) {
    int count = 0;
    for (int z = 0; z < PictureStore::planes; ++z)
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 0; y < PictureStore::rows; ++y) count += store.cell(x, y, z) != 0;
    return count;
}

TEST(OperationsOnModel, ChangeExactlyTheirCells) {
    for (const OpCase& c : opCases) {
        SCOPED_TRACE(c.name);
        auto model = std::make_unique<Model>();
        for (const StoreCell& s : c.before)
            model->store.setCell(s.x, s.y, s.z, static_cast<uint8_t>(s.shade));
        c.prepare(*model);
        CellRect changed = c.operation(*model);
        // Two empty rectangles may differ in their corners, so emptiness is settled first and
        // corners are compared only for a rectangle that holds cells.
        EXPECT_TRUE(changed.empty() ? c.changed.empty() : changed == c.changed)
            << "changed " << changed.left << "," << changed.top << ".." << changed.right << ","
            << changed.bottom;
        for (const StoreCell& s : c.after)
            EXPECT_EQ(model->store.cell(s.x, s.y, s.z), s.shade)
                << "cell " << s.x << "," << s.y << "," << s.z;
        // The listed cells were compared above; an equal count then rules out any other non-empty
        // cell. This works only while the list names each cell once and has no cell of shade 0.
        EXPECT_EQ(nonEmptyCells(model->store), static_cast<int>(c.after.size()));
    }
}

TEST(OperationsOnModel, InvertTurnsTheCursorBlockOnly) {
    auto model = std::make_unique<Model>();
    // This cell turns from 1 to 2 and the empty ones turn to 3. A cell starting at 3 would turn to
    // 0 and make the final count one short.
    model->store.setCell(33, 4, 0, 1);
    cursorInBlock1(*model);
    invertShades(*model, regionOf(*model, Area::cursorBlock));
    EXPECT_EQ(model->store.cell(33, 4, 0), 2);
    EXPECT_EQ(model->store.cell(32, 0, 0), 0) << "row 0 stays";
    EXPECT_EQ(model->store.cell(63, 31, 0), 3);
    EXPECT_EQ(model->store.cell(64, 5, 0), 0) << "the next block stays";
    // 32 columns by rows 1..31 are 992 cells in the block, and there must be none elsewhere.
    EXPECT_EQ(nonEmptyCells(model->store), 32 * 31);
}

}  // namespace
}  // namespace qv
