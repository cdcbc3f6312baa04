// The places watch saves along the search, against a walk that never
// stopped: a step restored from its nearest place is the step walked from
// step 0, in any order, before and after the table of places thins; the
// n-th solution and the n-th dead end are the steps a plain walk finds.

#include "landmarks.h"
#include "puzzle_file.h"
#include "puzzles.h"
#include "watch_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

typedef LoadedPuzzle Puzzle;

Puzzle puzzleOf(const std::string &text)
{
    const Puzzle p = loadPuzzleText(text);
    EXPECT_EQ(p.valid, 1);
    return p;
}

std::string fixture(const char *name)
{
    std::string text;
    FILE *in = fopen((std::string(SOURCE_DIR "/tests/fixtures/") + name).c_str(), "r");
    for (int c; in != nullptr && (c = getc(in)) != EOF;)
        text += (char)c;
    if (in != nullptr)
        fclose(in);
    return text;
}

// The model's walk at its step, as a walk from step 0 has it there.
void expectSameStep(const Walk &shown, const Walk &walked, const std::string &where)
{
    const WalkFacts &a = shown.facts, &b = walked.facts;
    ASSERT_EQ(a.step, b.step) << where;
    ASSERT_EQ(a.over, 0) << where;
    ASSERT_EQ(a.solutions, b.solutions) << where;
    ASSERT_EQ(a.deadEnds, b.deadEnds) << where;
    ASSERT_EQ(a.depth, b.depth) << where;
    ASSERT_EQ(a.deepest, b.deepest) << where;
    ASSERT_EQ(a.solution, b.solution) << where;
    ASSERT_EQ(memcmp(shown.board, walked.board, sizeof shown.board), 0) << where;
    for (int depth = 0; depth <= a.depth && depth < shown.openCount; ++depth)
        ASSERT_EQ(shown.stepAt[depth], walked.stepAt[depth]) << where << ", depth " << depth;
}

// Steps to show: both ends, the places and their neighbours, and a random
// spread, in a shuffled order (backwards and far jumps included).
std::vector<int64_t> stepsToShow(int64_t last, int64_t interval, unsigned seed)
{
    std::vector<int64_t> steps = {0, 1, last, last - 1, last / 2};
    for (int64_t mark = interval; mark <= last; mark += std::max<int64_t>(interval, last / 50))
        for (const int64_t near : {mark - 1, mark, mark + 1})
            steps.push_back(near);
    std::mt19937 random(seed);
    for (int i = 0; i < 200; ++i)
        steps.push_back((int64_t)(random() % (uint64_t)(last + 1)));
    steps.erase(std::remove_if(steps.begin(), steps.end(), [&](int64_t s) { return s < 0 || s > last; }),
                steps.end());
    std::shuffle(steps.begin(), steps.end(), random);
    return steps;
}

// Shows each step and checks it against a walk from step 0 to it.
void expectExactShows(WatchModel *m, const Puzzle &p, const std::vector<int64_t> &steps, const std::string &name)
{
    std::vector<int64_t> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<Walk> walked(sorted.size());
    Walk walk;
    walkStart(&walk, p.board, p.openCount, p.openCells);
    for (size_t i = 0; i < sorted.size(); ++i) {
        walkUntil(&walk, sorted[i]);
        walked[i] = walk;
    }
    for (const int64_t step : steps) {
        modelShow(m, step);
        const size_t i = (size_t)(std::lower_bound(sorted.begin(), sorted.end(), step) - sorted.begin());
        expectSameStep(m->shown, walked[i], name + ", step " + std::to_string(step));
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(WatchModel, ARestoredStepIsTheStepWalkedFromTheStart)
{
    const struct {
        const char *name;
        std::string puzzle;
        int64_t steps;  // how far to walk ahead; the whole search when it is shorter
    } cases[] = {
        {"the sample", samplePuzzleText(), 1000},
        {"the large puzzle", fixture("large/data4_6.txt"), 1000000},
        {"the empty grid, past two thinnings", "0\n", 4 * (int64_t)WATCH_MARKS * WATCH_FIRST_INTERVAL + 12345},
    };
    for (const auto &c : cases) {
        static WatchModel m;
        const Puzzle p = puzzleOf(c.puzzle);
        modelStart(&m, p.board, p.openCount, p.openCells);
        const WatchGoal goal = goalStep(c.steps);
        ASSERT_EQ(modelExtend(&m, &goal, INT64_MAX), 1) << c.name;
        const int64_t last = modelFurthest(&m);
        EXPECT_EQ(modelComplete(&m), last < c.steps) << c.name;
        expectExactShows(&m, p, stepsToShow(last, m.interval, 7), c.name);
    }
}

TEST(WatchModel, ThePlacesStayInTheirTableAndCloseToEveryStep)
{
    static WatchModel m;
    const Puzzle p = puzzleOf("0\n");
    modelStart(&m, p.board, p.openCount, p.openCells);
    EXPECT_LT(sizeof m, (size_t)4 << 20) << "a few MB, whatever the search";
    int64_t interval = WATCH_FIRST_INTERVAL;
    // Walked ahead in uneven slices, as a viewer does between keys.
    for (int64_t slice = 1; modelFurthest(&m) < 9 * (int64_t)WATCH_MARKS * WATCH_FIRST_INTERVAL; slice = slice * 3 + 1) {
        const WatchGoal goal = goalStep(INT64_MAX);
        ASSERT_EQ(modelExtend(&m, &goal, slice), 0);
        const int64_t furthest = modelFurthest(&m);
        ASSERT_LE(m.markCount, (int)WATCH_MARKS);
        ASSERT_GE(m.interval, interval) << "the interval only grows";
        ASSERT_EQ(m.interval % interval, 0) << "by doubling";
        interval = m.interval;
        // The places are at their steps, and the last is within an interval of the walk ahead.
        ASSERT_EQ(m.marks[m.markCount - 1].facts.step, (int64_t)(m.markCount - 1) * m.interval);
        ASSERT_LT(furthest - m.marks[m.markCount - 1].facts.step, m.interval);
        for (int i = 0; i < m.markCount; i += 97)
            ASSERT_EQ(m.marks[i].facts.step, (int64_t)i * m.interval);
    }
    EXPECT_EQ(m.interval, 16 * (int64_t)WATCH_FIRST_INTERVAL) << "thinned four times";
    EXPECT_GT(m.markCount, (int)WATCH_MARKS / 2);
    expectExactShows(&m, p, stepsToShow(modelFurthest(&m), m.interval, 11), "after thinning");
}

TEST(WatchModel, FindsTheNthSolutionAndDeadEnd)
{
    const struct {
        const char *name;
        std::string puzzle;
        int64_t steps;
    } cases[] = {
        {"the sample", samplePuzzleText(), 1000},
        {"the golden trace's puzzle", fixture("trace/data4_6.txt"), 1000},
        {"the empty grid, thinned", "0\n", 3 * (int64_t)WATCH_MARKS * WATCH_FIRST_INTERVAL},
    };
    for (const auto &c : cases) {
        static WatchModel m;
        const Puzzle p = puzzleOf(c.puzzle);
        modelStart(&m, p.board, p.openCount, p.openCells);
        const WatchGoal goal = goalStep(c.steps);
        modelExtend(&m, &goal, INT64_MAX);
        const Landmarks found = landmarksOf(p, modelFurthest(&m));
        ASSERT_FALSE(found.solutions.empty()) << c.name;
        ASSERT_FALSE(found.deadEnds.empty()) << c.name;
        const struct {
            const char *what;
            const std::vector<int64_t> &steps;
            int (*show)(WatchModel *, int64_t);
            int64_t (*counted)(const WatchModel *);
        } kinds[] = {
            {"solution", found.solutions, modelShowSolution, shownSolutions},
            {"dead end", found.deadEnds, modelShowDeadEnd, shownDeadEnds},
        };
        for (const auto &k : kinds) {
            const size_t count = k.steps.size();
            for (size_t n = 1; n <= count; n += 1 + count / 300) {
                // From wherever the model happens to be: the ends, or the middle.
                modelShow(&m, n % 2 ? 0 : modelFurthest(&m) / 2);
                ASSERT_EQ(k.show(&m, (int64_t)n), 1) << c.name << ", " << k.what << " " << n;
                ASSERT_EQ(m.shown.facts.step, k.steps[n - 1]) << c.name << ", " << k.what << " " << n;
                ASSERT_EQ(k.counted(&m), (int64_t)n) << c.name << ", " << k.what << " " << n;
            }
            // Past the last one the walk ahead has passed: nothing shown changes.
            if (modelComplete(&m)) {
                modelShow(&m, 5);
                EXPECT_EQ(k.show(&m, (int64_t)count + 1), 0) << c.name << ", " << k.what;
                EXPECT_EQ(m.shown.facts.step, 5) << c.name << ", " << k.what;
            }
        }
    }
}

TEST(WatchModel, WalksAheadOnlyAsFarAsItsGoal)
{
    static WatchModel m;
    const Puzzle p = puzzleOf(samplePuzzleText());
    modelStart(&m, p.board, p.openCount, p.openCells);
    const Landmarks found = landmarksOf(p, INT64_MAX);
    const WatchGoal toStep = goalStep(100);
    EXPECT_EQ(modelExtend(&m, &toStep, 40), 0) << "40 steps of 100";
    EXPECT_EQ(modelFurthest(&m), 40);
    EXPECT_EQ(modelExtend(&m, &toStep, 1000), 1);
    EXPECT_EQ(modelFurthest(&m), 100);
    EXPECT_EQ(modelShowSolution(&m, 5), 0) << "not reached yet";
    EXPECT_EQ(m.shown.facts.step, 0);
    const WatchGoal toSolution = {INT64_MAX, 3, INT64_MAX};
    EXPECT_EQ(modelExtend(&m, &toSolution, INT64_MAX), 1);
    EXPECT_GE(modelFurthest(&m), found.solutions[2]);
    EXPECT_EQ(modelShowSolution(&m, 3), 1);
    EXPECT_EQ(m.shown.facts.step, found.solutions[2]);
    const WatchGoal toDeadEnd = {INT64_MAX, INT64_MAX, (int64_t)found.deadEnds.size()};
    EXPECT_EQ(modelExtend(&m, &toDeadEnd, INT64_MAX), 1);
    EXPECT_EQ(modelShowDeadEnd(&m, (int64_t)found.deadEnds.size()), 1);
    EXPECT_EQ(m.shown.facts.step, found.deadEnds.back());
    const WatchGoal toTheEnd = goalStep(INT64_MAX);
    EXPECT_EQ(modelExtend(&m, &toTheEnd, INT64_MAX), 1);
    EXPECT_TRUE(modelComplete(&m));
    EXPECT_EQ(modelFurthest(&m), 382) << "the sample's last step";
}

}  // namespace
