// The profile's columns against the walk taken a step at a time: each
// column's least and greatest depth, solutions and dead ends are those of
// its steps, whatever the merging of columns made of them.

#include "puzzles.h"
#include "search_profile.h"
#include "walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step of the walk as seen directly: its depth, and whether it was a solution or a dead end.
struct StepSeen {
    int depth;
    bool solution, deadEnd;
};

std::vector<StepSeen> stepsOf(const LoadedPuzzle &p, int64_t budget)
{
    // The state after walkStart is the first step, and each successful walkNext adds one.
    // Recording stops at budget entries or when walkNext returns false, so at most budget steps
    // are seen, the same bound profileSearch is given.
    std::vector<StepSeen> seen;
    Walk walk;
    walkStart(&walk, p.board, p.openCount, p.openCells);
    do
        seen.push_back({walk.facts.depth, walk.facts.solution != 0, walkAtDeadEnd(&walk) != 0});
    while ((int64_t)seen.size() < budget && walkNext(&walk, nullptr, nullptr));
    return seen;
}

TEST(SearchProfile, EachColumnHoldsItsSteps)
{
    // Each merge doubles the steps per column, from 1 to 2, 4 and 8. The empty grid's walk
    // outlasts every budget here, so those profiles are never complete.
    const struct {
        const char *name;
        std::string puzzle;
        int64_t budget;
        int64_t stepsPerColumn;
        bool complete;
    } cases[] = {
        {"the sample: a column a step", samplePuzzleText(), 1000000, 1, true},
        {"the sample cut at the budget", samplePuzzleText(), 200, 1, false},
        {"the empty grid: columns merged three times", "0\n", 5000, 8, false},
        {"exactly the columns there is room for", "0\n", PROFILE_COLUMNS_MAX, 1, false},
        {"one step more: merged once", "0\n", PROFILE_COLUMNS_MAX + 1, 2, false},
    };
    for (const auto &c : cases) {
        const LoadedPuzzle p = loadPuzzleText(c.puzzle);
        ASSERT_TRUE(p.valid) << c.name;
        Walk walk;
        walkStart(&walk, p.board, p.openCount, p.openCells);
        // Static, so the profile lives outside the stack. Each case's profileSearch call sets the
        // fields checked below anew.
        static SearchProfile profile;
        profileSearch(&walk, c.budget, &profile);
        const std::vector<StepSeen> seen = stepsOf(p, c.budget);
        EXPECT_EQ(profile.steps, (int64_t)seen.size()) << c.name;
        EXPECT_EQ(profile.complete, c.complete) << c.name;
        EXPECT_EQ(profile.stepsPerColumn, c.stepsPerColumn) << c.name;
        EXPECT_EQ(profile.openCount, p.openCount) << c.name;
        const int64_t width = profile.stepsPerColumn;
        // The column count is the steps divided by the width, rounded up, so a last column may be
        // partly filled.
        ASSERT_EQ(profile.columnCount, (int)((seen.size() + width - 1) / width)) << c.name;
        int64_t solutions = 0, deadEnds = 0;
        for (int i = 0; i < profile.columnCount; ++i) {
            // low starts at openCount+1 and high at -1, so the first step of the column replaces
            // both.
            ProfileColumn expected = {p.openCount + 1, -1, 0, 0};
            // Stops at the end of the steps, because the last column may hold fewer than width of
            // them.
            for (int64_t step = i * width; step < (i + 1) * width && step < (int64_t)seen.size(); ++step) {
                const StepSeen &s = seen[(size_t)step];
                expected.low = s.depth < expected.low ? s.depth : expected.low;
                expected.high = s.depth > expected.high ? s.depth : expected.high;
                expected.solutions += s.solution;
                expected.deadEnds += s.deadEnd;
            }
            const ProfileColumn &got = profile.columns[i];
            ASSERT_EQ(got.low, expected.low) << c.name << ", column " << i;
            ASSERT_EQ(got.high, expected.high) << c.name << ", column " << i;
            ASSERT_EQ(got.solutions, expected.solutions) << c.name << ", column " << i;
            ASSERT_EQ(got.deadEnds, expected.deadEnds) << c.name << ", column " << i;
            solutions += got.solutions;
            deadEnds += got.deadEnds;
        }
        // The profile's totals must equal the sums over its columns.
        EXPECT_EQ(profile.solutions, solutions) << c.name;
        EXPECT_EQ(profile.deadEnds, deadEnds) << c.name;
    }
}

}  // namespace
