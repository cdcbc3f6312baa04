// The walk's fast way on (walkUntil, walkToGoal, walkProfile and the counts)
// against the walk taken a step at a time with walkNext: the same place at
// every step, facts, board and the steps of the branch alike; the same
// counts at every budget; the same stops for goals; from step 0 and from
// places saved along the way.

#include "board.h"
#include "puzzles.h"
#include "solved_grid.h"
#include "text.h"
#include "walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <inttypes.h>
#include <limits.h>
#include <map>
#include <random>
#include <set>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

struct Grid {
    std::string name;
    Board board;
    int openCells[81];
    int openCount;
};

Grid gridOf(const std::string &name, const int board[][9])
{
    Grid g = {};
    g.name = name;
    memcpy(g.board, board, sizeof g.board);
    g.openCount = listOpenCells(g.board, g.openCells);
    return g;
}

Grid gridFromText(const std::string &name, const std::string &text)
{
    const LoadedPuzzle p = loadPuzzleText(text);
    EXPECT_EQ(p.valid, 1) << name;
    return gridOf(name, p.board);
}

Grid gridFromFile(const std::string &name, const std::string &path)
{
    return gridFromText(name, readFile(path));
}

// The solved grid but for the cells in `open`.
Grid solvedGridWithout(const std::string &name, const std::vector<int> &open)
{
    Board board;
    for (int cell = 0; cell < 81; ++cell)
        board[cell / 9][cell % 9] = std::count(open.begin(), open.end(), cell) ? 0 : solvedDigit(cell / 9, cell % 9);
    return gridOf(name, board);
}

std::vector<int> cellsOfRows(int first, int last, int firstColumn = 0, int lastColumn = 8)
{
    std::vector<int> cells;
    for (int row = first; row <= last; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            cells.push_back(row * 9 + column);
    return cells;
}

// A walk whose every byte is known, so that walks compare whole.
Walk started(const Grid &g)
{
    Walk walk;
    memset(&walk, 0, sizeof walk);
    walkStart(&walk, g.board, g.openCount, g.openCells);
    return walk;
}

// Everything a walk holds that a walk of the same puzzle can differ in.
std::string textOf(const Walk &walk)
{
    const WalkFacts &f = walk.facts;
    char line[200];
    snprintf(line, sizeof line, "step %" PRId64 " solutions %" PRId64 " dead ends %" PRId64
             " depth %d deepest %d solution %d over %d\nboard",
             f.step, f.solutions, f.deadEnds, f.depth, f.deepest, f.solution, f.over);
    std::string text = line;
    for (int cell = 0; cell < 81; ++cell)
        text += " " + std::to_string(walk.board[cell / 9][cell % 9]);
    text += "\nstep at each depth";
    for (int depth = 0; depth < walk.openCount; ++depth)
        text += " " + std::to_string(walk.stepAt[depth]);
    return text + "\n";
}

// The walk taken a step at a time, up to `limit` steps: its place at the
// steps kept (every step when `keep` is empty) and, when the search ended
// within the limit, at its last step and at the end.
struct SlowWalk {
    std::map<int64_t, Walk> at;
    int64_t steps;  // the search's length when it ended; else the step reached, the limit
    bool ended;

    // The place at the step; the end past the last one.
    const Walk &place(int64_t step) const
    {
        const auto kept = at.find(ended ? std::min(step, steps) : step);
        if (kept != at.end())
            return kept->second;
        ADD_FAILURE() << "step " << step << " was not kept";
        return at.begin()->second;
    }
    // The end, or the furthest step reached.
    const Walk &last() const { return at.rbegin()->second; }
};

SlowWalk stepByStep(const Grid &g, int64_t limit, const std::set<int64_t> &keep = {})
{
    SlowWalk slow = {{}, 0, false};
    Walk walk = started(g);
    for (;;) {
        if (keep.empty() || keep.count(walk.facts.step) != 0)
            slow.at[walk.facts.step] = walk;
        if (walk.facts.step >= limit)
            break;
        const Walk before = walk;
        if (!walkNext(&walk, nullptr, nullptr)) {
            slow.ended = true;
            slow.at[before.facts.step] = before;
            slow.at[walk.facts.step] = walk;
            break;
        }
    }
    slow.steps = walk.facts.step;
    return slow;
}

// countSearch's answer for the first `budget` steps, read off the slow walk.
SearchCount expectedCount(const SlowWalk &slow, int64_t budget)
{
    const int64_t steps = slow.steps;
    const int64_t counted = std::min(budget, steps);
    const WalkFacts &last = slow.place(counted - 1).facts;
    const WalkFacts &after = slow.place(counted).facts;  // the end, or the step after the budget
    return SearchCount{counted, last.solutions, after.deadEnds, last.deepest, budget >= steps};
}

std::string textOf(const SearchCount &c)
{
    char line[160];
    snprintf(line, sizeof line, "steps %" PRId64 " solutions %" PRId64 " dead ends %" PRId64 " deepest %d complete %d",
             c.steps, c.solutions, c.deadEnds, c.deepest, c.complete);
    return line;
}

// A walk of the puzzle put at `step` the slow way, then saved: a place to
// take up again.
WalkState savedAt(const SlowWalk &slow, int64_t step)
{
    WalkState state;
    walkSave(&slow.place(step), &state);
    return state;
}

// A walk elsewhere in the same search, restored to the place.
Walk restored(const Grid &g, const WalkState &state, int64_t elsewhere)
{
    Walk walk = started(g);
    walkUntil(&walk, elsewhere);
    walkRestore(&walk, &state);
    return walk;
}

// Small searches, each walked in full: the sample, the fixtures, the edge
// cases of the walk, and consecutive open cells that share only a box (the
// last open cell of a row and the first of the next), only a row, only a
// column, or nothing.
std::vector<Grid> smallGrids()
{
    std::vector<Grid> grids = {
        gridFromFile("the sample", SOURCE_DIR "/data4_6.txt"),
        gridFromFile("a small fixture", SOURCE_DIR "/tests/fixtures/small/data4_6.txt"),
        gridFromFile("the golden trace's puzzle", SOURCE_DIR "/tests/fixtures/trace/data4_6.txt"),
        gridFromText("no solution in 62 steps",
                     "12 0,0,1 0,1,2 0,3,4 0,8,9 1,2,6 1,3,7 1,4,8 1,8,3 2,2,9 2,3,1 2,5,3 3,5,9"),
        gridFromText("one open cell, no digit fits", "9 0,1,2 0,2,3 0,3,4 0,4,5 0,5,6 0,6,7 0,7,8 0,8,9 1,0,1"),
        solvedGridWithout("a full grid: no open cell", {}),
        solvedGridWithout("one open cell", {40}),
        solvedGridWithout("boxes 0 and 3 open: a row's last open cell and the next one's first share only a box",
                          cellsOfRows(0, 5, 0, 2)),
        // The same, where a digit placed at a row's end is open to the next
        // row's first open cell but for their box: seven times in 111 steps.
        solvedGridWithout("a digit kept from a row's first open cell by the box alone",
                          {3, 4, 5, 7, 10, 20, 23, 24, 25, 26, 28, 30, 32, 33, 36, 38,
                           46, 47, 49, 50, 51, 52, 53, 55, 56, 57, 61, 64, 71, 72, 74, 76}),
        solvedGridWithout("box 0 open: each cell forced", cellsOfRows(0, 2, 0, 2)),
        solvedGridWithout("boxes 0 and 1 open: a row's end to the next row's start, no unit shared",
                          cellsOfRows(0, 2, 0, 5)),
        solvedGridWithout("column 7 open: one column", {7, 16, 25, 34, 43, 52, 61, 70, 79}),
        solvedGridWithout("two rows open", cellsOfRows(4, 5)),
        solvedGridWithout("the diagonal open: no unit shared within a box", {0, 10, 20, 30, 40, 50, 60, 70, 80}),
    };
    Grid odd = solvedGridWithout("values above 9 and below 1 among the givens", {0, 1, 27});
    odd.board[0][2] = 12;
    odd.board[5][0] = -3;
    grids.push_back(odd);
    // With digits alone given, a last open cell reached with every other
    // cell filled by the rule always has its digit: the one digit seen
    // eight times. A value that is no digit makes it a dead end: here twice.
    Grid deadLast = solvedGridWithout("a given of 12: the last open cell a dead end",
                                      {1, 2, 20, 26, 27, 29, 62, 70, 72, 74});
    deadLast.board[3][1] = 12;
    grids.push_back(deadLast);
    // Values that are no digits leave the last open cell three digits, for
    // each of the first open cell's two: solutions stopped at one by one.
    Grid manyLast = solvedGridWithout("no digits around the last open cell: three solutions a time", {0, 80});
    for (const int cell : {1, 9, 78, 79})
        manyLast.board[cell / 9][cell % 9] = 12;
    for (const int cell : {26, 27, 53})
        manyLast.board[cell / 9][cell % 9] = -3;
    grids.push_back(manyLast);
    return grids;
}

TEST(FastWalk, TheSmallGridsShowWhatTheyAreFor)
{
    const std::vector<Grid> grids = smallGrids();
    EXPECT_EQ(stepByStep(grids[0], 1000).steps, 383);
    EXPECT_EQ(stepByStep(grids[0], 1000).last().facts.solutions, 5);
    EXPECT_EQ(stepByStep(grids.back(), 1000).steps, 9) << grids.back().name;
    EXPECT_EQ(stepByStep(grids.back(), 1000).last().facts.solutions, 6) << grids.back().name;
    for (const char *name : {"boxes 0 and 3 open", "a digit kept"}) {
        const auto g = std::find_if(grids.begin(), grids.end(), [&](const Grid &x) { return x.name.find(name) == 0; });
        ASSERT_NE(g, grids.end());
        int onlyBox = 0;  // consecutive open cells in one box, neither row nor column shared
        for (int d = 0; d + 1 < g->openCount; ++d) {
            const int a = g->openCells[d], b = g->openCells[d + 1];
            onlyBox += a / 9 != b / 9 && a % 9 != b % 9 && a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3;
        }
        EXPECT_GE(onlyBox, 2) << name;
    }
    for (const Grid &g : grids) {
        const SlowWalk slow = stepByStep(g, 200000);
        EXPECT_TRUE(slow.ended) << g.name << ": small enough to walk whole";
        EXPECT_GT(slow.steps, 0) << g.name;
    }
}

TEST(FastWalk, ReachesEveryStepAsTheStepByStepWalk)
{
    for (const Grid &g : smallGrids()) {
        const SlowWalk slow = stepByStep(g, INT64_MAX);
        const int64_t steps = slow.steps;
        for (int64_t target = 0; target <= steps + 1; ++target) {
            Walk walk = started(g);
            EXPECT_EQ(walkUntil(&walk, target), target < steps) << g.name << ", to " << target;
            ASSERT_EQ(firstDifference(textOf(walk), textOf(slow.place(target))), "") << g.name << ", to " << target;
        }
        // Taken up again from a saved place, in a walk that stood elsewhere.
        const int64_t stride = std::max<int64_t>(1, steps / 300);
        for (int64_t from = 0; from < steps; from += stride) {
            const WalkState state = savedAt(slow, from);
            for (const int64_t on : {1, 2, 3, 7, 50, 1000}) {
                Walk walk = restored(g, state, (from * 7 + 3) % (steps + 1));
                walkUntil(&walk, from + on);
                ASSERT_EQ(firstDifference(textOf(walk), textOf(slow.place(from + on))), "")
                    << g.name << ", from " << from << " to " << from + on;
            }
        }
    }
}

TEST(FastWalk, CountsAtEveryBudget)
{
    for (const Grid &g : smallGrids()) {
        const SlowWalk slow = stepByStep(g, INT64_MAX);
        const int64_t steps = slow.steps;
        std::vector<int64_t> solutionSteps;
        for (int64_t step = 0; step < steps; ++step)
            if (slow.place(step).facts.solution)
                solutionSteps.push_back(step);
        for (int64_t budget = 1; budget <= steps + 2; ++budget) {
            const std::string expected = textOf(expectedCount(slow, budget));
            const std::string where = g.name + ", budget " + std::to_string(budget);
            EXPECT_EQ(textOf(countSearch(g.board, g.openCount, g.openCells, budget)), expected) << where;

            // From a place on the way: the same count, and the solutions noted from there.
            const int64_t from = (budget - 1) / 3;
            Walk walk = started(g);
            walkUntil(&walk, from);
            int64_t noted[5];
            int count = -1;
            EXPECT_EQ(textOf(countWalkNoting(&walk, budget, noted, 5, &count)), expected) << where;
            std::vector<int64_t> expectedNoted;
            for (const int64_t s : solutionSteps)
                if (s >= from && s < budget && expectedNoted.size() < 5)
                    expectedNoted.push_back(s);
            EXPECT_EQ(std::vector<int64_t>(noted, noted + std::max(count, 0)), expectedNoted) << where;
            EXPECT_EQ(walk.facts.step, std::min(budget, steps)) << where << ": left at the budget or the end";
        }
    }
}

// Walked a step at a time from `from` until walkReached says the goal is
// reached: the place the goal walk must stop at.
Walk slowToGoal(const SlowWalk &slow, int64_t from, const WalkGoal &goal)
{
    Walk walk = slow.place(from);
    while (!walkReached(&walk, &goal))
        walkNext(&walk, nullptr, nullptr);
    return walk;
}

TEST(FastWalk, StopsAtTheGoalTheStepByStepWalkStopsAt)
{
    for (const Grid &g : smallGrids()) {
        const SlowWalk slow = stepByStep(g, INT64_MAX);
        const int64_t steps = slow.steps;
        const int64_t solutions = slow.last().facts.solutions, deadEnds = slow.last().facts.deadEnds;
        for (int64_t from = 0; from < steps; from += std::max<int64_t>(1, steps / 40)) {
            const WalkFacts &at = slow.place(from).facts;
            std::vector<WalkGoal> goals;
            for (int64_t n = at.solutions; n <= solutions + 1; n += std::max<int64_t>(1, solutions / 60))
                goals.push_back(WalkGoal{INT64_MAX, n, INT64_MAX});
            for (int64_t n = at.deadEnds; n <= deadEnds + 1; n += std::max<int64_t>(1, deadEnds / 60))
                goals.push_back(WalkGoal{INT64_MAX, INT64_MAX, n});
            goals.push_back(WalkGoal{from + 5, at.solutions + 1, at.deadEnds + 1});
            goals.push_back(WalkGoal{steps / 2, at.solutions + 2, INT64_MAX});
            for (const WalkGoal &goal : goals) {
                const std::string where = g.name + ", from " + std::to_string(from) + ", goal step " +
                                          std::to_string(goal.step) + " solutions " + std::to_string(goal.solutions) +
                                          " dead ends " + std::to_string(goal.deadEnds);
                Walk walk = restored(g, savedAt(slow, from), steps - from);
                const Walk expected = slowToGoal(slow, from, goal);
                EXPECT_EQ(walkToGoal(&walk, &goal), !expected.facts.over) << where;
                ASSERT_EQ(firstDifference(textOf(walk), textOf(expected)), "") << where;
                EXPECT_TRUE(walkReached(&walk, &goal)) << where;
            }
        }
    }
}

TEST(FastWalk, ProfilesTheDepthsOfTheStepsPassed)
{
    for (const Grid &g : smallGrids()) {
        const SlowWalk slow = stepByStep(g, INT64_MAX);
        const int64_t steps = slow.steps;
        for (int64_t from = 0; from <= steps; from += std::max<int64_t>(1, steps / 50)) {
            for (const int64_t to : {from, from + 1, from + 2, from + 3, from + 17, from + steps / 3, steps, steps + 5}) {
                const std::string where = g.name + ", from " + std::to_string(from) + " to " + std::to_string(to);
                DepthRange expected = {INT_MAX, -1};
                for (int64_t s = from; s < std::min(to, steps); ++s) {
                    expected.low = std::min(expected.low, slow.place(s).facts.depth);
                    expected.high = std::max(expected.high, slow.place(s).facts.depth);
                }
                Walk walk = restored(g, savedAt(slow, from), from / 2);
                DepthRange passed = {-7, -7};
                EXPECT_EQ(walkProfile(&walk, to, &passed), to < steps) << where;
                EXPECT_EQ(passed.low, expected.low) << where;
                EXPECT_EQ(passed.high, expected.high) << where;
                ASSERT_EQ(firstDifference(textOf(walk), textOf(slow.place(to))), "") << where;
            }
        }
    }
}

// Random puzzles: solved grids relabelled with cells left open, and grids of
// givens scattered by the rule, which may have no solution or an endless
// search; now and then the open cells in a shuffled order of filling, or a
// given outside 1 to 9.
std::vector<Grid> randomGrids(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Grid> grids;
    for (int i = 0; i < count; ++i) {
        Board board = {};
        int digits[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        std::shuffle(digits, digits + 9, random);
        if (i % 2 == 0) {
            const int open = 20 + (int)(random() % 40);
            for (int cell = 0; cell < 81; ++cell)
                board[cell / 9][cell % 9] = digits[solvedDigit(cell / 9, cell % 9) - 1];
            for (int k = 0; k < open; ++k) {
                const int cell = (int)(random() % 81);
                board[cell / 9][cell % 9] = 0;
            }
        } else {
            const int givens = 8 + (int)(random() % 25);
            for (int k = 0; k < givens; ++k) {
                const int cell = (int)(random() % 81), digit = digits[random() % 9];
                if (isValid(board, cell / 9, cell % 9, digit))
                    board[cell / 9][cell % 9] = digit;
            }
        }
        if (i % 7 == 3)
            board[random() % 9][random() % 9] = i % 2 ? 10 : -1;
        Grid g = gridOf("random puzzle " + std::to_string(i), board);
        if (i % 5 == 1)
            std::shuffle(g.openCells, g.openCells + g.openCount, random);
        grids.push_back(g);
    }
    return grids;
}

TEST(FastWalk, AgreesOnRandomPuzzlesAtAFewBudgets)
{
    const int64_t budgets[] = {1, 2, 3, 40, 1000, 25000};
    int ended = 0, cut = 0;
    for (const Grid &g : randomGrids(200, 20240613u)) {
        const int64_t length = stepByStep(g, 25001, {0}).steps;
        std::set<int64_t> keep;
        for (const int64_t budget : budgets)
            for (const int64_t step : {budget - 1, budget, std::min(budget, length) / 2})
                keep.insert(step);
        const SlowWalk slow = stepByStep(g, 25001, keep);
        (slow.ended ? ended : cut) += 1;
        for (const int64_t budget : budgets) {
            const std::string where = g.name + ", budget " + std::to_string(budget);
            EXPECT_EQ(textOf(countSearch(g.board, g.openCount, g.openCells, budget)),
                      textOf(expectedCount(slow, budget)))
                << where;
            Walk walk = started(g);
            walkUntil(&walk, budget);
            ASSERT_EQ(firstDifference(textOf(walk), textOf(slow.place(budget))), "") << where;
            // On from a place halfway, restored into a walk that stood at the budget.
            const int64_t from = std::min(budget, slow.steps) / 2;
            const WalkState halfway = savedAt(slow, from);
            walkRestore(&walk, &halfway);
            walkUntil(&walk, budget);
            ASSERT_EQ(firstDifference(textOf(walk), textOf(slow.place(budget))), "") << where << ", from " << from;
        }
    }
    EXPECT_GT(ended, 20) << "searches that end within the budgets";
    EXPECT_GT(cut, 20) << "searches that the budgets cut";
}

TEST(FastWalk, FollowsTheEndlessSearchFarOn)
{
    const Grid g = gridFromText("the empty grid", "0");
    const std::vector<int64_t> froms = {0, 1, 80, 81, 82, 1000, 123457}, budgets = {1, 81, 82, 83, 299999};
    std::set<int64_t> keep = {300000};
    for (const int64_t from : froms)
        keep.insert({from, from + 1, from + 81, from + 5000});
    for (const int64_t budget : budgets)
        keep.insert({budget - 1, budget});
    const SlowWalk slow = stepByStep(g, 300000, keep);
    EXPECT_EQ(slow.last().facts.deepest, 81);
    for (const int64_t from : froms) {
        for (const int64_t to : {from + 1, from + 81, from + 5000, (int64_t)300000}) {
            Walk walk = restored(g, savedAt(slow, from), 77);
            walkUntil(&walk, to);
            ASSERT_EQ(firstDifference(textOf(walk), textOf(slow.place(to))), "") << "from " << from << " to " << to;
        }
    }
    for (const int64_t budget : budgets) {
        EXPECT_EQ(textOf(countSearch(g.board, g.openCount, g.openCells, budget)), textOf(expectedCount(slow, budget)))
            << "budget " << budget;
    }
}

}  // namespace
