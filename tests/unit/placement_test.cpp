/*
 * Checks isValid, which gives 1 when a value may go in a cell and 0 when not, against a table of
 * sparse boards and one board full of ones. boardWith builds each board by setting every cell to
 * fill, then writing the givens over it. The table covers the cell itself, its row, column and 3x3
 * box, values outside 1-9, and positions off the board, down to the most negative int. The second
 * test shows that 0 passes only when the cell, its row, its column and its box hold no zero.
 */
#include "board.h"

#include <gtest/gtest.h>

namespace {

struct Given {
    int row, column, value;
};

struct PlacementCase {
    const char *name;
    std::vector<Given> givens;
    int row, column, value;
    int expected;
};

struct Grid {
    Board cells;
};

Grid boardWith(const std::vector<Given> &givens, int fill = 0)
{
    Grid board;
    for (auto &row : board.cells)
        for (int &cell : row)
            cell = fill;
    for (const Given &g : givens)
        board.cells[g.row][g.column] = g.value;
    return board;
}

// Boxes start at rows and columns 0, 3 and 6. (2,5) falls in rows 0-2 and columns 3-5, so a 9 at
// (0,3) refuses it. (3,6) covers columns 6-8 only, so a 9 at (4,5) does not.
const PlacementCase cases[] = {
    {"cell itself holds the value", {{4, 4, 7}}, 4, 4, 7, 0},
    {"cell holds another value", {{4, 4, 6}}, 4, 4, 7, 1},
    {"same digit in the column", {{8, 3, 2}}, 0, 3, 2, 0},
    {"same digit in the row", {{5, 8, 2}}, 5, 0, 2, 0},
    {"same digit in the box", {{2, 2, 5}}, 0, 0, 5, 0},
    {"digit in the next box down does not count", {{3, 3, 5}}, 0, 0, 5, 1},
    {"box of (2,5) is rows 0-2, columns 3-5", {{0, 3, 9}}, 2, 5, 9, 0},
    {"box of (3,6) is rows 3-5, columns 6-8", {{5, 8, 9}}, 3, 6, 9, 0},
    {"box of (3,6) does not reach column 5", {{4, 5, 9}}, 3, 6, 9, 1},
    {"no equal value anywhere", {{0, 1, 1}, {1, 0, 2}, {8, 8, 3}}, 0, 0, 4, 1},
    {"a 12 never refuses a digit", {{0, 1, 12}}, 0, 0, 1, 1},
    {"a 12 refuses a second 12 in its row", {{0, 1, 12}}, 0, 7, 12, 0},
    {"a 12 refuses a second 12 in its box", {{0, 1, 12}}, 2, 2, 12, 0},
    {"a negative value refuses only itself", {{6, 6, -3}}, 6, 0, -3, 0},
    {"a negative value does not refuse a digit", {{6, 6, -3}}, 6, 0, 3, 1},
    {"row outside the board", {}, 9, 0, 1, 0},
    {"negative row", {}, -1, 0, 1, 0},
    {"column outside the board", {}, 0, 9, 1, 0},
    {"negative column", {}, 0, -2147483647 - 1, 1, 0},
};

TEST(Placement, FollowsColumnRowAndBoxRule)
{
    for (const PlacementCase &c : cases) {
        const Grid board = boardWith(c.givens);
        EXPECT_EQ(isValid(board.cells, c.row, c.column, c.value), c.expected) << c.name;
    }
}

TEST(Placement, ZeroPassesOnlyWhenRowColumnAndBoxAreFull)
{
    // A board of all ones has every row, column and box full, so 0 passes at (4,4). Each step
    // below clears one cell, checks, then puts the 1 back.
    Grid grid = boardWith({}, 1);
    auto &full = grid.cells;
    EXPECT_EQ(isValid(full, 4, 4, 0), 1);
    full[4][4] = 0;  // the cell itself empty
    EXPECT_EQ(isValid(full, 4, 4, 0), 0);
    full[4][4] = 1;
    full[4][0] = 0;  // an empty cell in the row only
    EXPECT_EQ(isValid(full, 4, 4, 0), 0);
    full[4][0] = 1;
    full[0][4] = 0;  // in the column only
    EXPECT_EQ(isValid(full, 4, 4, 0), 0);
    full[0][4] = 1;
    full[3][5] = 0;  // in the box only
    EXPECT_EQ(isValid(full, 4, 4, 0), 0);
    full[3][5] = 1;
    full[0][0] = 0;  // elsewhere: no matter
    EXPECT_EQ(isValid(full, 4, 4, 0), 1);
}

}  // namespace
