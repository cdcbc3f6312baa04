// The size of a search, counted without drawing, against the steps the run
// itself takes.

#include "board.h"
#include "child.h"
#include "fake_console.h"
#include "puzzle_file.h"
#include "search_size.h"

#include <gtest/gtest.h>

#include <string.h>
#include <unistd.h>

// The stepping program's entry point, run in a child process by stepsOfTheRun.
int stepperMain();

namespace {

struct Loaded {
    Board board;
    int openCells[81];
    int openCount;
};

Loaded load(const char *text)
{
    Loaded l = {};
    // The text is only read, in "r" mode, despite the cast that drops const.
    FILE *in = fmemopen((void *)text, strlen(text), "r");
    EXPECT_EQ(loadGivens(in, l.board), 1) << text;
    fclose(in);
    // The open cells are listed after loading, as the run itself would find them.
    l.openCount = listOpenCells(l.board, l.openCells);
    return l;
}

// Steps the run takes with keys to spare: one key wait a step, one at the end.
long long stepsOfTheRun(const char *puzzle)
{
    const std::string folder = puzzleFolder(puzzle);
    const std::string keys(5000, 'k');
    const ChildRun r = runInChild([&] {
        fakeReset();
        fake.keys = keys.c_str();
        // The child works from a folder holding the puzzle file, with 5000 key presses queued. 99
        // means that chdir failed.
        return chdir(folder.c_str()) == 0 ? stepperMain() : 99;
    });
    EXPECT_EQ(r.exitStatus, 0) << puzzle;
    // The output holds one "[key]" per step plus one more at the end, so subtracting 1 gives the
    // steps.
    return occurrences(r.out, "[key]") - 1;
}

const char *const sample =
    "44 0,0,2 0,2,5 0,4,8 0,5,7 1,0,8 1,1,7 1,2,3 1,3,9 1,5,6 1,7,2 1,8,5 2,0,1 2,1,6 2,3,5 2,4,2 "
    "2,6,7 2,8,3 3,0,5 3,1,1 3,2,6 3,3,4 3,4,3 3,6,8 3,7,9 3,8,7 4,1,2 4,2,4 4,3,7 4,4,9 4,5,8 "
    "4,7,5 5,4,5 5,6,2 5,7,3 5,8,4 6,6,3 6,8,2 7,0,7 7,1,3 7,2,2 7,6,5 7,7,4 8,4,7 8,5,3";

TEST(SearchSize, CountsTheStepsAndSolutionsTheRunTakes)
{
    const struct {
        const char *name;
        const char *puzzle;
        long long solutions;
    } cases[] = {
        {"sample", sample, 5},
        {"one open cell, no digit fits", "9 0,1,2 0,2,3 0,3,4 0,4,5 0,5,6 0,6,7 0,7,8 0,8,9 1,0,1", 0},
    };
    for (const auto &c : cases) {
        Loaded l = load(c.puzzle);
        // A copy of the board as loaded, to show that measureSearch empties again every cell it
        // fills.
        const Loaded before = l;
        const SearchSize size = measureSearch(l.board, l.openCount, l.openCells, 1000);
        EXPECT_EQ(size.complete, 1) << c.name;
        EXPECT_EQ(size.solutions, c.solutions) << c.name;
        // The counted size must equal the steps the real run takes, so the two agree.
        EXPECT_EQ(size.steps, stepsOfTheRun(c.puzzle)) << c.name;
        EXPECT_EQ(memcmp(l.board, before.board, sizeof l.board), 0) << c.name << ": board as loaded";
    }
}

TEST(SearchSize, StopsAtTheBudget)
{
    Loaded full = load("1 0,0,1");  // as good as empty: beyond counting
    const SearchSize size = measureSearch(full.board, full.openCount, full.openCells, 100000);
    EXPECT_EQ(size.complete, 0);
    EXPECT_EQ(size.steps, 100000);
    // Cells 1 to 80 were open, and each must be 0 again even though the budget cut the search
    // short.
    for (int cell = 1; cell < 81; ++cell)
        ASSERT_EQ(full.board[cell / 9][cell % 9], 0) << "cell " << cell << " emptied again";

    Loaded sampleBoard = load(sample);
    // The sample's whole search takes 383 steps, so a budget of 383 completes it and one of 382
    // does not.
    EXPECT_EQ(measureSearch(sampleBoard.board, sampleBoard.openCount, sampleBoard.openCells, 383).complete, 1)
        << "a budget of exactly the search's size is enough";
    EXPECT_EQ(measureSearch(sampleBoard.board, sampleBoard.openCount, sampleBoard.openCells, 382).complete, 0);
}

}  // namespace
