// The walk of the search against the stepper's own runs: the same boards in
// the same order with the same numbers, the same solutions, depths and dead
// ends; its counts against the run's; and a walk taken up again from a saved
// place going on exactly as the walk that never stopped.

#include "board.h"
#include "board_view.h"
#include "child.h"
#include "fake_console.h"
#include "puzzle_file.h"
#include "puzzles.h"
#include "scratch.h"
#include "solved_grid.h"
#include "utilwin32.h"
#include "walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <inttypes.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>
#include <vector>

int stepperMain();

namespace {

typedef LoadedPuzzle Puzzle;

// A puzzle from a folder holding data4_6.txt, read by the stepper's loader.
Puzzle loadFrom(const std::string &folder)
{
    const Puzzle p = loadPuzzleText(readFile(folder + "/data4_6.txt"));
    EXPECT_EQ(p.valid, 1) << folder;
    return p;
}

// The solved grid's givens, but for the cells in `open`, with the values in
// `changed` (cell, value) in place of the grid's.
std::string gridWith(const std::vector<int> &open, const std::vector<std::pair<int, int>> &changed = {})
{
    Board board = {};
    for (int cell = 0; cell < 81; ++cell)
        if (std::find(open.begin(), open.end(), cell) == open.end())
            board[cell / 9][cell % 9] = solvedDigit(cell / 9, cell % 9);
    for (const auto &c : changed)
        board[c.first / 9][c.first % 9] = c.second;
    return puzzleFileOf(board);
}

// What the stepper writes from its first step on, over the recording fake
// console, with `keys` pressed.
std::string stepperRun(const std::string &folder, const std::string &keys, int *status)
{
    const ChildRun r = runInChild([&] {
        fakeReset();
        fake.keys = keys.c_str();
        return chdir(folder.c_str()) == 0 ? stepperMain() : 99;
    });
    *status = r.exitStatus;
    const size_t first = r.out.find("[at 0,0]step: ");
    return first == std::string::npos ? "" : r.out.substr(first);
}

// The same frames drawn from the walk, with the stepper's own board view and
// texts, a key wait marked where the stepper waits: steps 0 to lastStep.
std::string walkRun(const Puzzle &p, int64_t lastStep)
{
    return runInChild([&] {
               fakeReset();
               Walk walk;
               walkStart(&walk, p.board, p.openCount, p.openCells);
               do {
                   gotoxy(1, 1);
                   printf("step: %" PRId64, walk.facts.step);
                   printBoard(walk.board, walk.openCount, walk.openCells);
                   printf("[key]");
                   if (walk.facts.solution) {
                       printf("\nSolution:%4" PRId64 "\n", walk.facts.solutions);
                       printBoard(walk.board, walk.openCount, walk.openCells);
                   }
               } while (walk.facts.step < lastStep && walkNext(&walk, nullptr, nullptr));
               return 0;
           })
        .out;
}

// What the stepper's frames show of each step: its depth (the highlighted
// digits) and whether a banner follows it.
struct Shown {
    int depth;
    bool solution;
};

std::vector<Shown> shownSteps(const std::string &frames)
{
    std::vector<Shown> steps;
    for (size_t at = frames.find("[at 0,0]step: "); at != std::string::npos;) {
        const size_t next = frames.find("[at 0,0]step: ", at + 1);
        const std::string frame = frames.substr(at, next == std::string::npos ? std::string::npos : next - at);
        const std::string board = frame.substr(0, frame.find("[key]"));
        steps.push_back(Shown{occurrences(board, "[attr 10]"), frame.find("Solution:") != std::string::npos});
        at = next;
    }
    return steps;
}

// A step is a dead end when its cell admits no digit: the step after it is no
// deeper, or there is none.
bool deadEnd(const std::vector<Shown> &steps, size_t i)
{
    return !steps[i].solution && (i + 1 == steps.size() || steps[i + 1].depth <= steps[i].depth);
}

struct Case {
    const char *name;
    std::string folder;
    long long solutions;
};

std::vector<Case> cases()
{
    return {
        {"the sample", SOURCE_DIR, 5},
        {"a small fixture", SOURCE_DIR "/tests/fixtures/small", 1},
        {"the golden trace's puzzle", SOURCE_DIR "/tests/fixtures/trace", 2},
        {"no solution in 62 steps",
         puzzleFolder("12 0,0,1 0,1,2 0,3,4 0,8,9 1,2,6 1,3,7 1,4,8 1,8,3 2,2,9 2,3,1 2,5,3 3,5,9"), 0},
        {"one open cell, no digit fits", puzzleFolder("9 0,1,2 0,2,3 0,3,4 0,4,5 0,5,6 0,6,7 0,7,8 0,8,9 1,0,1"), 0},
        {"a full grid: no open cell", puzzleFolder(gridWith({}).c_str()), 1},
        {"values above 9 and below 1", puzzleFolder(gridWith({0, 1, 27}, {{2, 12}, {45, -3}}).c_str()), 1},
    };
}

TEST(Walk, ShowsTheStepperFramesAndKeepsItsFacts)
{
    for (const Case &c : cases()) {
        int status = -1;
        const std::string stepper = stepperRun(c.folder, std::string(2000, 'k'), &status);
        ASSERT_EQ(status, 0) << c.name;
        const std::string frames = stepper.substr(0, stepper.find("\nTotal "));
        const Puzzle p = loadFrom(c.folder);
        EXPECT_EQ(firstDifference(walkRun(p, INT64_MAX), frames), "") << c.name;

        const std::vector<Shown> shown = shownSteps(frames);
        ASSERT_FALSE(shown.empty()) << c.name;
        Walk walk;
        walkStart(&walk, p.board, p.openCount, p.openCells);
        int64_t solutions = 0, deadEnds = 0;
        int deepest = 0;
        for (size_t i = 0; i < shown.size(); ++i) {
            solutions += shown[i].solution;
            deepest = std::max(deepest, shown[i].depth);
            const WalkFacts &f = walk.facts;
            ASSERT_EQ(f.over, 0) << c.name << ", step " << i;
            EXPECT_EQ(f.step, (int64_t)i) << c.name;
            EXPECT_EQ(f.depth, shown[i].depth) << c.name << ", step " << i;
            EXPECT_EQ(f.solution, shown[i].solution) << c.name << ", step " << i;
            EXPECT_EQ(f.solutions, solutions) << c.name << ", step " << i;
            EXPECT_EQ(f.deadEnds, deadEnds) << c.name << ", step " << i;
            EXPECT_EQ(f.deepest, deepest) << c.name << ", step " << i;
            EXPECT_EQ(walkAtDeadEnd(&walk), deadEnd(shown, i)) << c.name << ", step " << i;
            deadEnds += deadEnd(shown, i);
            EXPECT_EQ(walkNext(&walk, nullptr, nullptr), i + 1 < shown.size()) << c.name << ", step " << i;
        }
        EXPECT_EQ(walk.facts.over, 1) << c.name;
        EXPECT_EQ(walk.facts.step, (int64_t)shown.size()) << c.name << ": over, step is the count";
        EXPECT_EQ(walk.facts.deadEnds, deadEnds) << c.name;
        EXPECT_EQ(walkNext(&walk, nullptr, nullptr), 0) << c.name << ": nothing after the end";

        // Counted in bulk, within budgets that hold the whole search or stop short of it.
        EXPECT_EQ(solutions, c.solutions) << c.name;
        EXPECT_NE(stepper.find("\nTotal " + std::to_string(c.solutions) + " solutions"), std::string::npos) << c.name;
        const int64_t steps = (int64_t)shown.size();
        for (const int64_t budget : {steps + 1000, steps, steps - 1, steps / 2, (int64_t)1}) {
            if (budget < 1)
                continue;
            const size_t walked = (size_t)std::min(budget, steps);
            int64_t expectedSolutions = 0, expectedDeadEnds = 0;
            int expectedDeepest = 0;
            for (size_t i = 0; i < walked; ++i) {
                expectedSolutions += shown[i].solution;
                expectedDeadEnds += deadEnd(shown, i);
                expectedDeepest = std::max(expectedDeepest, shown[i].depth);
            }
            const SearchCount count = countSearch(p.board, p.openCount, p.openCells, budget);
            EXPECT_EQ(count.complete, budget >= steps) << c.name << ", budget " << budget;
            EXPECT_EQ(count.steps, (int64_t)walked) << c.name << ", budget " << budget;
            EXPECT_EQ(count.solutions, expectedSolutions) << c.name << ", budget " << budget;
            EXPECT_EQ(count.deadEnds, expectedDeadEnds) << c.name << ", budget " << budget;
            EXPECT_EQ(count.deepest, expectedDeepest) << c.name << ", budget " << budget;
            // Counted on from a walk already on its way: the same count.
            Walk partway;
            walkStart(&partway, p.board, p.openCount, p.openCells);
            walkUntil(&partway, (budget - 1) / 2);
            const SearchCount resumed = countWalk(&partway, budget);
            EXPECT_EQ(resumed.complete, count.complete) << c.name << ", budget " << budget;
            EXPECT_EQ(resumed.steps, count.steps) << c.name << ", budget " << budget;
            EXPECT_EQ(resumed.solutions, count.solutions) << c.name << ", budget " << budget;
            EXPECT_EQ(resumed.deadEnds, count.deadEnds) << c.name << ", budget " << budget;
            EXPECT_EQ(resumed.deepest, count.deepest) << c.name << ", budget " << budget;
        }
    }
}

TEST(Walk, FollowsTheEndlessSearchAndStopsAtTheBudget)
{
    const std::string folder = puzzleFolder("0");
    int status = -1;
    const std::string stepper = stepperRun(folder, std::string(300, 'k') + "\x1b", &status);
    EXPECT_EQ(status, 1) << "ended by Escape at step 300";
    const Puzzle p = loadFrom(folder);
    EXPECT_NE(stepper.find("step: 300["), std::string::npos);
    EXPECT_EQ(firstDifference(walkRun(p, 300).substr(0, stepper.size()), stepper), "");

    const SearchCount count = countSearch(p.board, p.openCount, p.openCells, 100000);
    EXPECT_EQ(count.complete, 0);
    EXPECT_EQ(count.steps, 100000);
    EXPECT_EQ(count.deepest, 81);
    EXPECT_GT(count.solutions, 0);
    Walk walk;
    walkStart(&walk, p.board, p.openCount, p.openCells);
    EXPECT_EQ(walkUntil(&walk, 100000), 1);
    EXPECT_EQ(walk.facts.step, 100000);
    EXPECT_EQ(walk.facts.deadEnds, count.deadEnds);
    EXPECT_EQ(walk.facts.solutions - walk.facts.solution, count.solutions);
}

// Everything an observer is told, one line an event, and the facts at each step.
struct Record {
    std::string text;
};

void record(void *context, const WalkEvent *e)
{
    char line[160];
    snprintf(line, sizeof line, "%d %" PRId64 " %d (%d,%d) %d %d (%d,%d) %" PRId64 " %d\n", (int)e->kind, e->step,
             e->depth, e->row, e->column, e->digit, (int)e->conflict.place, e->conflict.row, e->conflict.column,
             e->solution, e->deadEnd);
    ((Record *)context)->text += line;
}

std::string factsOf(const Walk &walk)
{
    const WalkFacts &f = walk.facts;
    char line[160];
    snprintf(line, sizeof line, "facts %" PRId64 " %" PRId64 " %" PRId64 " %d %d %d %d\n", f.step, f.solutions,
             f.deadEnds, f.depth, f.deepest, f.solution, f.over);
    return line;
}

// Up to `steps` steps on, told: the events and facts, and the board at the end.
std::string walkOnTold(Walk *walk, int64_t steps)
{
    Record r;
    for (int64_t i = 0; i < steps && walkNext(walk, record, &r); ++i)
        r.text += factsOf(*walk);
    r.text += factsOf(*walk);
    for (int cell = 0; cell < 81; ++cell)
        r.text += std::to_string(walk->board[cell / 9][cell % 9]) + " ";
    return r.text;
}

TEST(Walk, TakenUpAgainFromASavedPlaceGoesOnExactly)
{
    EXPECT_LE(sizeof(WalkState), 800u) << "small enough to keep thousands";
    const struct {
        const char *name;
        std::string folder;
        std::vector<int64_t> places;  // steps to save at
        int64_t after;                // steps compared after each
    } cases[] = {
        {"the sample", SOURCE_DIR, {0, 1, 2, 3, 4, 5, 37, 100, 200, 381, 382, 383}, 400},
        {"the golden trace's puzzle", SOURCE_DIR "/tests/fixtures/trace", {0, 8, 9, 15, 16, 17}, 20},
        {"a full grid", puzzleFolder(gridWith({}).c_str()), {0, 1}, 2},
        {"the empty grid, far on", puzzleFolder("0"), {1000, 123457, 2000000}, 3000},
    };
    for (const auto &c : cases) {
        const Puzzle p = loadFrom(c.folder);
        for (const int64_t place : c.places) {
            // The walk that never stops, and one saved at `place`.
            Walk straight;
            walkStart(&straight, p.board, p.openCount, p.openCells);
            walkUntil(&straight, place);
            WalkState saved;
            walkSave(&straight, &saved);
            const std::string expected = walkOnTold(&straight, c.after);

            // Another walk of the same puzzle, somewhere else entirely, restored.
            Walk resumed;
            walkStart(&resumed, p.board, p.openCount, p.openCells);
            walkUntil(&resumed, place / 2 + 777);
            walkRestore(&resumed, &saved);
            EXPECT_EQ(firstDifference(walkOnTold(&resumed, c.after), expected), "") << c.name << ", restored at " << place;

            // The same walk, taken on untold and back: the same later steps again.
            walkRestore(&straight, &saved);
            walkUntil(&straight, place + c.after / 2);
            walkRestore(&straight, &saved);
            EXPECT_EQ(firstDifference(walkOnTold(&straight, c.after), expected), "") << c.name << ", back to " << place;
        }
    }
}

TEST(Walk, StepByStepAndInBulkAgree)
{
    const Puzzle p = loadFrom(SOURCE_DIR);
    Walk single, bulk;
    walkStart(&single, p.board, p.openCount, p.openCells);
    walkStart(&bulk, p.board, p.openCount, p.openCells);
    Record told;
    for (int64_t step = 1; walkNext(&single, step % 2 ? record : nullptr, &told); ++step) {
        EXPECT_EQ(walkUntil(&bulk, step), 1);
        ASSERT_EQ(factsOf(bulk), factsOf(single)) << "step " << step;
        ASSERT_EQ(memcmp(bulk.board, single.board, sizeof bulk.board), 0) << "step " << step;
    }
    EXPECT_EQ(walkUntil(&bulk, INT64_MAX), 0);
    EXPECT_EQ(factsOf(bulk), factsOf(single));
    EXPECT_EQ(memcmp(bulk.board, p.board, sizeof bulk.board), 0) << "every open cell empty again";
}

}  // namespace
