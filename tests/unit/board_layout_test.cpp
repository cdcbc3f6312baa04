// The board view laid out whole for the pictures (layBoardView) against the
// view printBoard draws: the same text, the same values highlighted.

#include "board_layout.h"
#include "board_view.h"
#include "child.h"
#include "fake_console.h"
#include "puzzles.h"
#include "walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string.h>

#include <string>
#include <vector>

namespace {

// The layout as the fake console records printBoard's drawing of it.
std::string asDrawn(const BoardViewText &view)
{
    // Rebuilds the transcript the fake would record: a cursor move to 0,1, then the laid-out bytes
    // with each highlighted value wrapped in [attr 10] and [attr 7].
    std::string drawn = "[at 0,1]";
    int from = 0;
    for (int i = 0; i < view.highlightCount; ++i) {
        const BoardViewValue &v = view.highlights[i];
        drawn += std::string(view.bytes + from, (size_t)(v.at - from)) + "[attr 10]" +
                 std::string(view.bytes + v.at, (size_t)v.length) + "[attr 7]";
        // Highlights must come in order without overlap, because from moves past each one and the
        // next slice's length is v.at - from.
        from = v.at + v.length;
    }
    return drawn + std::string(view.bytes + from, (size_t)(view.length - from));
}

struct Shown {
    Board board;
    std::vector<int> open;
};

void expectSameViews(const std::vector<Shown> &boards, const char *what)
{
    // printBoard runs in a child after fakeReset, so any state it changes stays out of this
    // process and its markers come back in order with its text.
    const std::string drawn = runInChild([&] {
                                  fakeReset();
                                  for (const Shown &s : boards)
                                      printBoard(s.board, (int)s.open.size(), s.open.data());
                                  return 0;
                              }).out;
    std::string laidOut;
    for (const Shown &s : boards) {
        static BoardViewText view;
        layBoardView(s.board, (int)s.open.size(), s.open.data(), &view);
        ASSERT_EQ(std::count(view.bytes, view.bytes + view.length, '\n'), BOARD_VIEW_LINES) << what;
        // Highlights follow the open-cell list from its start, the i-th on the i-th open cell, so
        // a blank open cell ends them, as the gap case checks.
        for (int i = 0; i < view.highlightCount; ++i)
            ASSERT_EQ(view.highlights[i].cell, s.open[(size_t)i]) << what << ": the filled open cells, in order";
        laidOut += asDrawn(view);
    }
    EXPECT_EQ(laidOut, drawn) << what;
}

TEST(BoardLayout, AsPrintBoardDrawsOddValues)
{
    Shown odd = {};
    odd.board[0][0] = 12;
    odd.board[2][2] = -4;
    odd.board[4][0] = 5;
    odd.board[4][1] = 3;
    odd.board[8][8] = 123;
    // Cells 37 and 38 are row 4, columns 1 and 2: one holds 3 and the other is blank.
    odd.open = {37, 38};
    Shown gap = {};
    gap.board[0][4] = 7;
    gap.open = {3, 4};  // an empty open cell before a filled one: nothing highlighted
    Shown wide = {};
    wide.board[8][8] = 123;  // highlighted values wider than their fields
    wide.board[0][1] = 1234;
    // Cell 1 is row 0, column 1 and cell 80 is row 8, column 8, so both wide values are
    // highlighted.
    wide.open = {1, 80};
    expectSameViews({odd, gap, wide}, "odd values");
}

TEST(BoardLayout, AsPrintBoardDrawsEveryStepOfTheSample)
{
    const LoadedPuzzle p = loadPuzzleText(samplePuzzleText());
    ASSERT_TRUE(p.valid);
    Walk walk;
    walkStart(&walk, p.board, p.openCount, p.openCells);
    std::vector<Shown> boards;
    do {
        Shown s;
        memcpy(s.board, walk.board, sizeof s.board);
        s.open.assign(walk.openCells, walk.openCells + walk.openCount);
        boards.push_back(s);
    } while (walkNext(&walk, nullptr, nullptr));
    // The sample's walk, from its start through the last step walkNext allows, gives 383 boards.
    ASSERT_EQ(boards.size(), 383u);
    expectSameViews(boards, "the sample");
}

}  // namespace
