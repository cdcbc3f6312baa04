/*
 * Tests the puzzle text loader and writer. loadPuzzleText gives the board, a validity flag and the
 * open cells as ascending indices row*9+column with their count. writeGivens prints the count,
 * then one row,column,value line per nonzero cell in row order. The shared puzzleCases table
 * drives the first test. The others check that a 0 given empties its cell, that written givens
 * read back as the same board, and the order of the open cells.
 */
#include "board.h"
#include "puzzle_cases.h"
#include "puzzle_file.h"
#include "puzzles.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

TEST(PuzzleFile, LoadsGivensAndGivesTheVerdict)
{
    for (const PuzzleCase &c : puzzleCases) {
        const LoadedPuzzle loaded = loadPuzzleText(c.file);
        EXPECT_EQ(loaded.valid, c.valid) << c.name;
        EXPECT_EQ(loaded.openCount, c.openCount) << c.name;
        for (const PuzzleCell &cell : c.cells)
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
    const LoadedPuzzle before = loadPuzzleText(file);
    ASSERT_EQ(before.valid, 1);

    // One more given, 0 at (0,0): admitted, and the cell becomes open.
    file.replace(0, 2, "34");
    file += "0,0,0\n";
    const LoadedPuzzle after = loadPuzzleText(file);
    EXPECT_EQ(after.valid, 1);
    EXPECT_EQ(after.board[0][0], 0);
    EXPECT_EQ(after.openCount, before.openCount + 1);
    // Index 0 is cell (0,0), now the first open cell.
    EXPECT_EQ(after.openCells[0], 0);
}

TEST(PuzzleFile, WrittenGivensReadBackAsTheBoard)
{
    // Digits, values the loader stores as they are, and open cells.
    Board board = {};
    board[0][0] = 5;
    board[0][8] = 12;
    board[4][4] = -7;
    board[8][8] = 9;
    char text[256] = {};
    FILE *out = fmemopen(text, sizeof text - 1, "w");
    ASSERT_EQ(writeGivens(out, board), 1);
    fclose(out);
    EXPECT_STREQ(text, "4\n0,0,5\n0,8,12\n4,4,-7\n8,8,9\n");
    const LoadedPuzzle loaded = loadPuzzleText(text);
    EXPECT_EQ(loaded.valid, 1);
    EXPECT_EQ(memcmp(loaded.board, board, sizeof board), 0);
}

TEST(PuzzleFile, ListsOpenCellsInAscendingOrder)
{
    // Givens may be separated by spaces as well as newlines. Open cells index as row*9+column, so
    // (0,1), (4,4) and (8,7) are 1, 40 and 79, which the loop skips, leaving 81-3=78.
    const LoadedPuzzle loaded = loadPuzzleText("3 0,1,1 4,4,2 8,7,3");
    ASSERT_EQ(loaded.openCount, 78);
    int expected = 0;
    for (int i = 0; i < loaded.openCount; ++i, ++expected) {
        while (expected == 1 || expected == 40 || expected == 79)
            ++expected;
        ASSERT_EQ(loaded.openCells[i], expected) << i;
    }
}

}  // namespace
