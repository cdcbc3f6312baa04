#include "board.h"
#include "puzzle_file.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

struct Loaded {
    int valid;
    Board board;
    int openCount;
    int openCells[81];
};

Loaded load(const char *text)
{
    Loaded result = {};
    // fmemopen refuses a zero-length buffer; a one-byte one read up to its size 0 is empty.
    FILE *in = fmemopen((void *)(text[0] ? text : " "), text[0] ? strlen(text) : 0, "r");
    if (in == nullptr)
        in = fopen("/dev/null", "r");
    result.valid = loadGivens(in, result.board);
    fclose(in);
    result.openCount = listOpenCells(result.board, result.openCells);
    return result;
}

struct Cell {
    int row, column, value;
};

struct LoadCase {
    const char *name;
    const char *file;
    int valid;
    std::vector<Cell> cells;  // cells that must hold these values
    int openCount;
};

const LoadCase cases[] = {
    {"one triple a line", "2\n0,0,5\n4,7,1\n", 1, {{0, 0, 5}, {4, 7, 1}}, 79},
    {"several a line, CRLF, break after a comma", "3\r\n0,0,5 4,7,1\r\n8,\n8,9", 1,
     {{0, 0, 5}, {4, 7, 1}, {8, 8, 9}}, 78},
    {"blank after a comma, signs, no final newline", "+2 0, 0, 5\t-0,+1,6", 1, {{0, 0, 5}, {0, 1, 6}}, 79},
    {"count smaller than the triples", "1\n0,0,5\n1,1,3\n", 1, {{0, 0, 5}, {1, 1, 0}}, 80},
    {"count zero", "0\n0,0,5\n", 1, {{0, 0, 0}}, 81},
    {"count negative", "-3", 1, {}, 81},
    {"a later digit replaces another in the same cell", "2 0,0,5 0,0,6", 1, {{0, 0, 6}}, 80},
    {"value above 9 stored, not open", "1 3,3,12", 1, {{3, 3, 12}}, 80},
    {"most negative int stored, not open", "1 0,0,-2147483648", 1, {{0, 0, -2147483647 - 1}}, 80},
    {"same digit twice in a row: later one dropped", "2 0,0,5 0,8,5", 0, {{0, 0, 5}, {0, 8, 0}}, 80},
    {"same digit in a box", "2 0,0,5 2,2,5", 0, {{2, 2, 0}}, 80},
    {"same triple twice", "2 4,4,4 4,4,4", 0, {{4, 4, 4}}, 80},
    {"reads on after a refused given", "3 0,0,5 0,1,5 0,2,7", 0, {{0, 2, 7}}, 79},
    {"value 0 on an open row", "1 0,0,0", 0, {}, 81},
    {"empty file", "", 0, {}, 81},
    {"only blanks", " \n\t", 0, {}, 81},
    {"count not a number", "x\n0,0,5", 0, {{0, 0, 0}}, 81},
    {"count outside int", "2147483648 0,0,5", 0, {}, 81},
    {"first triple unreadable", "1\nabc", 0, {}, 81},
    {"triple read in part", "1\n0,0", 0, {}, 81},
    {"blank before the first comma", "1\n0 ,0,5", 0, {{0, 0, 0}}, 81},
    {"blank before the second comma", "1\n0,0 ,5", 0, {{0, 0, 0}}, 81},
    {"first comma missing", "1\n0 0,5", 0, {{0, 0, 0}}, 81},
    {"second comma missing", "1\n0,0 5", 0, {{0, 0, 0}}, 81},
    {"two commas", "1\n0,,0,5", 0, {{0, 0, 0}}, 81},
    {"another separator", "1\n0;0;5", 0, {{0, 0, 0}}, 81},
    {"blank and line break after the second comma", "2\n0,0, 5\n1,1,\n3", 1, {{0, 0, 5}, {1, 1, 3}}, 79},
    {"a comma after the last announced triple is not read", "1\n0,0,5,", 1, {{0, 0, 5}}, 80},
    {"comma after a value", "2\n0,0,5,1,1,3", 0, {{0, 0, 5}, {1, 1, 0}}, 80},
    {"fewer triples than announced", "2\n0,0,5\n", 0, {{0, 0, 5}}, 80},
    {"huge count, one triple", "2147483647\n0,0,5\n", 0, {{0, 0, 5}}, 80},
    {"value outside int", "1 0,0,99999999999999999999", 0, {}, 81},
    {"sign without digits", "1 0,0,-", 0, {}, 81},
    {"row 9", "1 9,0,5", 0, {}, 81},
    {"negative row", "1 -1,0,5", 0, {}, 81},
    {"column 9", "1 0,9,5", 0, {}, 81},
    {"row far outside", "1 2147483647,2147483647,5", 0, {}, 81},
};

TEST(PuzzleFile, LoadsGivensAndGivesTheVerdict)
{
    for (const LoadCase &c : cases) {
        const Loaded loaded = load(c.file);
        EXPECT_EQ(loaded.valid, c.valid) << c.name;
        EXPECT_EQ(loaded.openCount, c.openCount) << c.name;
        for (const Cell &cell : c.cells)
            EXPECT_EQ(loaded.board[cell.row][cell.column], cell.value) << c.name;
    }
}

TEST(PuzzleFile, ValueZeroOnAFullLineEmptiesItsCell)
{
    // Rows 0-2 full (a valid band), so row 0, column 0 and box 0 are full
    // once column 0 is filled too.
    std::string file = "33\n";
    const int band[3][9] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {4, 5, 6, 7, 8, 9, 1, 2, 3}, {7, 8, 9, 1, 2, 3, 4, 5, 6}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 9; ++c)
            file += std::to_string(r) + "," + std::to_string(c) + "," + std::to_string(band[r][c]) + "\n";
    const int column0[] = {2, 3, 5, 6, 8, 9};
    for (int r = 3; r < 9; ++r)
        file += std::to_string(r) + ",0," + std::to_string(column0[r - 3]) + "\n";
    const Loaded before = load(file.c_str());
    ASSERT_EQ(before.valid, 1);

    // One more given, 0 at (0,0): admitted, and the cell becomes open.
    file.replace(0, 2, "34");
    file += "0,0,0\n";
    const Loaded after = load(file.c_str());
    EXPECT_EQ(after.valid, 1);
    EXPECT_EQ(after.board[0][0], 0);
    EXPECT_EQ(after.openCount, before.openCount + 1);
    EXPECT_EQ(after.openCells[0], 0);
}

TEST(PuzzleFile, ListsOpenCellsInAscendingOrder)
{
    const Loaded loaded = load("3 0,1,1 4,4,2 8,7,3");
    ASSERT_EQ(loaded.openCount, 78);
    int expected = 0;
    for (int i = 0; i < loaded.openCount; ++i, ++expected) {
        while (expected == 1 || expected == 40 || expected == 79)
            ++expected;
        ASSERT_EQ(loaded.openCells[i], expected) << i;
    }
}

}  // namespace
