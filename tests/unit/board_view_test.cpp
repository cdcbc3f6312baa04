/*
 * Checks the board drawing against the fake console's record of it. Each test runs printBoard
 * through drawn and compares the captured text, where cursor moves show as "[at x,y]" and
 * attribute changes as "[attr n]". Digits in the listed open cells are highlighted with attribute
 * 10, then the attribute in force before comes back.
 */
#include "board.h"
#include "board_view.h"
#include "child.h"
#include "fake_console.h"

#include <gtest/gtest.h>

namespace {

const std::string header =
    "    | 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 |\n"
    " ===+===+===+===+===+===+===+===+===+===+\n";
const std::string separator = " ---+---+---+---+---+---+---+---+---+---+\n";

std::string emptyRow(int r)
{
    return "  " + std::to_string(r) + " |   |   |   |   |   |   |   |   |   |\n" + separator;
}

// The drawing runs in a child process after fakeReset, so each drawing starts from a fresh
// console. The attribute is the one in force before drawing: 7 unless the test sets another.
std::string drawn(const Board &board, int openCount, const int *openCells, WORD attribute = 7)
{
    return runInChild([&] {
               fakeReset();
               fake.attribute = attribute;
               printBoard(board, openCount, openCells);
               return 0;
           })
        .out;
}

TEST(BoardView, DrawsGivensPlainAndPlacedDigitsHighlighted)
{
    Board board = {};
    board[0][0] = 12;   // two digits fill the field
    board[2][2] = -4;   // shown blank
    board[4][0] = 5;    // a given
    board[4][1] = 3;    // placed by the search
    board[8][8] = 123;  // widens its line
    // Cell 37 is row 4, column 1, so its 3 is highlighted. Cell 38 is row 4, column 2; it is
    // empty, so it draws blank with no attribute change.
    const int openCells[] = {37, 38};

    const std::string expected =
        "[at 0,1]" + header +
        "  0 |12 |   |   |   |   |   |   |   |   |\n" + separator +
        emptyRow(1) + emptyRow(2) + emptyRow(3) +
        "  4 | 5 |[attr 10] 3[attr 7] |   |   |   |   |   |   |   |\n" + separator +
        emptyRow(5) + emptyRow(6) + emptyRow(7) +
        "  8 |   |   |   |   |   |   |   |   |123 |\n" + separator;
    EXPECT_EQ(drawn(board, 2, openCells), expected);
}

TEST(BoardView, EndsTwentyLinesBelowRowTwo)
{
    Board board = {};
    const int openCells[] = {0};
    const std::string out = drawn(board, 1, openCells);
    EXPECT_EQ(out.rfind("[at 0,1]", 0), 0u) << "cursor placed at column 1, row 2 first";
    // Two header lines, then a row line and a separator line for each of the 9 rows.
    EXPECT_EQ(occurrences(out, "\n"), 20);
    EXPECT_EQ(out.back(), '\n');
    // Starts past the 8 characters of "[at 0,1]". Each line, header included, is 41 characters
    // before its newline.
    for (size_t start = 8, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_EQ(end - start, 41u) << "line at " << start;
}

TEST(BoardView, HighlightsExactlyTheFilledPrefixOfOpenCells)
{
    Board board = {};
    int openCells[81];
    for (int i = 0; i < 81; ++i) {
        openCells[i] = i;
        board[i / 9][i % 9] = i % 9 + 1;
    }
    EXPECT_EQ(occurrences(drawn(board, 81, openCells), "[attr 10]"), 81) << "after a solution";
    EXPECT_EQ(occurrences(drawn(board, 0, openCells), "[attr 10]"), 0) << "no open cells";
    EXPECT_EQ(occurrences(drawn(board, 5, openCells), "[attr 10]"), 5) << "stops at openCount";

    board[0][3] = 0;  // an empty open cell before filled ones never moves the cursor
    const int sparse[] = {3, 4};
    // With cell 3 empty, even the digit in cell 4 gets no highlight.
    const std::string out = drawn(board, 2, sparse);
    EXPECT_EQ(occurrences(out, "[attr 10]"), 0) << out;
}

TEST(BoardView, RestoresTheAttributeThatWasInForce)
{
    Board board = {};
    board[0][0] = 9;
    const int openCells[] = {0};
    const std::string out = drawn(board, 1, openCells, 31);
    // The highlight ends by going back to 31, not to the default 7.
    EXPECT_NE(out.find("  0 |[attr 10] 9[attr 31] |   |"), std::string::npos) << out;
}

}  // namespace
