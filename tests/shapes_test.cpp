// The shapes on a bare model: the cells of each against a small picture of the expected
// ones, and the ellipse's symmetry over every box size.
#include "ops/shapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qv {
namespace {

// Must not be 0: an empty cell reads as 0, and the checks below tell drawn cells from untouched
// ones by that alone.
constexpr int ink = 2;

// One drawing and the result wanted from it. Corners run column1, row1, column2, row2, in
// whichever order the case wants. Character col of picture row r stands for cell (left + col, top
// + r), so left and top place the picture and need not equal the first corner.
struct ShapeCase {
    const char* name;
    Shape shape;
    ShapeCorners corners;
    // First row open to drawing, copied into the model's state. With 1, shapes that reach row 0
    // lose that row; with 0 they keep it.
    int firstRow = 1;
    // The cells of columns left.., rows top.. ("#" the shade, "." untouched); every other
    // cell of the store stays empty.
    int left = 0, top = 0;
    // Has to show each cell the shape inks: the "#" characters give both the number of cells
    // expected in the whole store and the rectangle that drawShape should return.
    std::vector<std::string> picture;
};

// The row 0 cases fix that clipping drops cells and doesn't move the corner: the rectangle from
// (0, 0) to (3, 2) has "#..#" in row 1, its two sides, and no new top side there. Reversed corners
// must give the same cells as ordered ones.
const ShapeCase shapeCases[] = {
    {.name = "line, flat",
     .shape = Shape::line,
     .corners = {0, 1, 6, 3},
     .left = 0,
     .top = 1,
     .picture = {"##.....",  //
                 "..###..",  //
                 ".....##"}},
    {.name = "line, reversed ends give the same cells",
     .shape = Shape::line,
     .corners = {6, 3, 0, 1},
     .left = 0,
     .top = 1,
     .picture = {"##.....",  //
                 "..###..",  //
                 ".....##"}},
    {.name = "line, steep and leftwards",
     .shape = Shape::line,
     .corners = {12, 2, 10, 6},
     .left = 10,
     .top = 2,
     .picture = {"..#",  //
                 ".#.",  //
                 ".#.",  //
                 "#..",  //
                 "#.."}},
    {.name = "line, one cell",
     .shape = Shape::line,
     .corners = {7, 7, 7, 7},
     .left = 7,
     .top = 7,
     .picture = {"#"}},
    {.name = "line across the edit window's edge (columns 15 and 16)",
     .shape = Shape::line,
     .corners = {13, 9, 18, 9},
     .left = 13,
     .top = 9,
     .picture = {"######"}},
    {.name = "line up to row 0 stops at row 1",
     .shape = Shape::line,
     .corners = {3, 0, 3, 2},
     .left = 3,
     .top = 0,
     .picture = {".",  //
                 "#",  //
                 "#"}},
    {.name = "line up to row 0 with /0",
     .shape = Shape::line,
     .corners = {3, 0, 3, 2},
     .firstRow = 0,
     .left = 3,
     .top = 0,
     .picture = {"#",  //
                 "#",  //
                 "#"}},
    {.name = "rectangle, reversed corners",
     .shape = Shape::rectangle,
     .corners = {24, 8, 20, 5},
     .left = 20,
     .top = 5,
     .picture = {"#####",  //
                 "#...#",  //
                 "#...#",  //
                 "#####"}},
    {.name = "rectangle, one row",
     .shape = Shape::rectangle,
     .corners = {2, 4, 5, 4},
     .left = 2,
     .top = 4,
     .picture = {"####"}},
    {.name = "rectangle, one column",
     .shape = Shape::rectangle,
     .corners = {2, 4, 2, 6},
     .left = 2,
     .top = 4,
     .picture = {"#",  //
                 "#",  //
                 "#"}},
    {.name = "rectangle, one cell",
     .shape = Shape::rectangle,
     .corners = {9, 9, 9, 9},
     .left = 9,
     .top = 9,
     .picture = {"#"}},
    {.name = "rectangle across the window's right edge, at the picture's last column",
     .shape = Shape::rectangle,
     .corners = {252, 29, 255, 31},
     .left = 252,
     .top = 29,
     .picture = {"####",  //
                 "#..#",  //
                 "####"}},
    {.name = "rectangle from row 0 loses its top side",
     .shape = Shape::rectangle,
     .corners = {0, 0, 3, 2},
     .left = 0,
     .top = 0,
     .picture = {"....",  //
                 "#..#",  //
                 "####"}},
    {.name = "filled rectangle",
     .shape = Shape::filledRectangle,
     .corners = {6, 3, 3, 5},
     .left = 3,
     .top = 3,
     .picture = {"####",  //
                 "####",  //
                 "####"}},
    {.name = "ellipse 9 x 7",
     .shape = Shape::ellipse,
     .corners = {10, 10, 18, 16},
     .left = 10,
     .top = 10,
     .picture = {"..#####..",  //
                 ".#.....#.",  //
                 "#.......#",  //
                 "#.......#",  //
                 "#.......#",  //
                 ".#.....#.",  //
                 "..#####.."}},
    {.name = "ellipse 8 x 6, even both ways, reversed corners",
     .shape = Shape::ellipse,
     .corners = {17, 15, 10, 10},
     .left = 10,
     .top = 10,
     .picture = {"..####..",  //
                 ".#....#.",  //
                 "#......#",  //
                 "#......#",  //
                 ".#....#.",  //
                 "..####.."}},
    {.name = "ellipse 2 wide",
     .shape = Shape::ellipse,
     .corners = {4, 2, 5, 6},
     .left = 4,
     .top = 2,
     .picture = {"##",  //
                 "##",  //
                 "##",  //
                 "##",  //
                 "##"}},
    {.name = "ellipse 3 x 3",
     .shape = Shape::ellipse,
     .corners = {4, 2, 6, 4},
     .left = 4,
     .top = 2,
     .picture = {".#.",  //
                 "#.#",  //
                 ".#."}},
    {.name = "ellipse, one row",
     .shape = Shape::ellipse,
     .corners = {1, 3, 5, 3},
     .left = 1,
     .top = 3,
     .picture = {"#####"}},
    {.name = "ellipse, one column",
     .shape = Shape::ellipse,
     .corners = {1, 3, 1, 6},
     .left = 1,
     .top = 3,
     .picture = {"#",  //
                 "#",  //
                 "#",  //
                 "#"}},
    {.name = "ellipse, one cell",
     .shape = Shape::ellipse,
     .corners = {30, 30, 30, 30},
     .left = 30,
     .top = 30,
     .picture = {"#"}},
    {.name = "filled ellipse 9 x 7",
     .shape = Shape::filledEllipse,
     .corners = {18, 16, 10, 10},
     .left = 10,
     .top = 10,
     .picture = {"..#####..",  //
                 ".#######.",  //
                 "#########",  //
                 "#########",  //
                 "#########",  //
                 ".#######.",  //
                 "..#####.."}},
    {.name = "filled ellipse from row 0 loses row 0",
     .shape = Shape::filledEllipse,
     .corners = {0, 0, 4, 2},
     .left = 0,
     .top = 0,
     .picture = {".....",  //
                 "#####",  //
                 ".###."}},
};

// Reads the case's part of the model back in the form of its picture, so that a failure prints
// both as drawings. Any shade but 0 becomes "#"; which shade it was is left to the store check in
// the test.
std::string drawn(const Model& model, const ShapeCase& c) {
    std::string text;
    for (size_t r = 0; r < c.picture.size(); ++r) {
        for (size_t col = 0; col < c.picture[r].size(); ++col)
            text += model.pictureCell(c.left + static_cast<int>(col), c.top + static_cast<int>(r))
                        ? '#'
                        : '.';
        text += '\n';
    }
    return text;
}

TEST(Shapes, DrawTheirCells) {
    for (const ShapeCase& c : shapeCases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so that the count over the store sees this shape's cells
        // only.
        auto model = std::make_unique<Model>();
        // Set before workingArea is asked for and the shape drawn: two of the line cases differ in
        // nothing else and expect row 0 empty in one and inked in the other.
        model->state.firstRow = static_cast<int16_t>(c.firstRow);
        CellRect changed = drawShape(*model, c.shape, c.corners, ink, workingArea(*model));
        std::string wanted;
        int inked = 0;
        CellRect box;
        for (size_t r = 0; r < c.picture.size(); ++r) {
            // The newline matches the one drawn() puts after each row.
            wanted += c.picture[r] + "\n";
            for (size_t col = 0; col < c.picture[r].size(); ++col) {
                if (c.picture[r][col] != '#') continue;
                int x = c.left + static_cast<int>(col), y = c.top + static_cast<int>(r);
                // The old value of inked is 0 just for the first "#", which starts the box as that
                // single cell; later ones widen it. The flat line starts at {0, 1, 0, 1} and ends
                // at {0, 1, 6, 3}, with inked at 7.
                box = inked++ ? CellRect::spanning(std::min(box.left, x), std::min(box.top, y),
                                                   std::max(box.right, x), std::max(box.bottom, y))
                              : CellRect{x, y, x, y};
            }
        }
        EXPECT_EQ(drawn(*model, c), wanted);
        // Goes to the store itself, through all planes, since drawn() sees no further than the
        // picture. A stray cell elsewhere, or a second copy in another plane, makes stored larger
        // than inked.
        int stored = 0;
        for (int x = 0; x < PictureStore::columns; ++x)
            for (int y = 0; y < PictureStore::rows; ++y)
                for (int z = 0; z < PictureStore::planes; ++z) {
                    int shade = model->store.cell(x, y, z);
                    stored += shade != 0;
                    EXPECT_TRUE(shade == 0 || shade == ink);
                }
        EXPECT_EQ(stored, inked) << "cells beyond the picture";
        // The returned rectangle must fit the inked cells, not the corners: the rectangle from row
        // 0 to row 2 is expected to report top 1.
        EXPECT_EQ(changed.left, box.left);
        EXPECT_EQ(changed.top, box.top);
        EXPECT_EQ(changed.right, box.right);
        EXPECT_EQ(changed.bottom, box.bottom);
    }
}

// Each cell once, and a second draw changes nothing.
TEST(Shapes, VisitEachCellOnceAndRedrawChangesNothing) {
    for (Shape shape : {Shape::line, Shape::rectangle, Shape::filledRectangle, Shape::ellipse,
                        Shape::filledEllipse}) {
        auto model = std::make_unique<Model>();
        ShapeCorners corners{3, 2, 40, 27};
        // One counter per picture cell, indexed with 256 cells to a row, which has to agree with
        // PictureStore::columns. The far corner (40, 27) is 27 * 256 + 40 = 6952.
        std::vector<int> visits(PictureStore::columns * PictureStore::rows);
        forEachShapeCell(shape, corners, workingArea(*model),
                         [&](int c, int r) { ++visits[static_cast<size_t>(r * 256 + c)]; });
        // Cells off the shape stay at 0, so this is an upper bound; that the shape has cells at
        // all follows from the first draw below.
        for (int v : visits) EXPECT_LE(v, 1) << static_cast<int>(shape);
        // The order matters: the first draw finds no cell in shade 3 and must report a change, the
        // second finds them all there and must return an empty rectangle.
        EXPECT_FALSE(drawShape(*model, shape, corners, 3, workingArea(*model)).empty());
        EXPECT_TRUE(drawShape(*model, shape, corners, 3, workingArea(*model)).empty());
    }
}

// Every box from 1 x 1 to 40 x 31: the outline touches all four sides, is the same mirrored
// left to right and top to bottom, and filled it is the outline with each row's gap closed.
TEST(Shapes, EllipsesAreSymmetricInEveryBox) {
    // The boxes start at column 5 and row 1, so none touches row 0 and clipping there can't upset
    // the symmetry.
    for (int w = 1; w <= 40; ++w)
        for (int h = 1; h <= 31; ++h) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            // Two models, because filling on top of the outline would hide the gaps that the row
            // check measures.
            auto outline = std::make_unique<Model>(), filled = std::make_unique<Model>();
            ShapeCorners corners{5, 1, 5 + w - 1, h};
            CellRect box = CellRect::spanning(5, 1, 5 + w - 1, h);
            // A width of w means the outline reaches from the left side to the right. Top and
            // bottom are covered further down, where each row must have a cell.
            EXPECT_EQ(
                drawShape(*outline, Shape::ellipse, corners, 1, workingArea(*outline)).width(), w);
            drawShape(*filled, Shape::filledEllipse, corners, 1, workingArea(*filled));
            for (int r = box.top; r <= box.bottom; ++r) {
                int first = -1, last = -1;
                for (int c = box.left; c <= box.right; ++c) {
                    // The mirrored column and row: in a box 9 wide, columns 5 to 13, column 5
                    // pairs with 13 and the middle column 9 with itself.
                    int mc = box.left + box.right - c, mr = box.top + box.bottom - r;
                    // ASSERT ends the test at the first mismatch, which keeps one wrong ellipse
                    // from filling the log.
                    ASSERT_EQ(outline->pictureCell(c, r), outline->pictureCell(mc, r));
                    ASSERT_EQ(outline->pictureCell(c, r), outline->pictureCell(c, mr));
                    // Comes after the symmetry checks, so that blank cells are compared as well.
                    if (!outline->pictureCell(c, r)) continue;
                    if (first < 0) first = c;
                    last = c;
                }
                // Needed before the fill check: with first and last still -1 that loop would
                // expect a blank row and pass.
                ASSERT_GE(first, 0) << "row " << r << " has no cell";
                for (int c = box.left; c <= box.right; ++c) {
                    // Shade 1 from the outline's first to its last cell, 0 outside. In the 9 x 7
                    // picture above, row ".#.....#." from column 10 has first 11 and last 17,
                    // which filled is ".#######.".
                    ASSERT_EQ(filled->pictureCell(c, r), c >= first && c <= last ? 1 : 0);
                }
            }
        }
}

}  // namespace
}  // namespace qv
