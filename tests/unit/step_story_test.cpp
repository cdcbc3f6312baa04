// What a step does, told from the step a walk is at: its words against the
// golden trace, a line a step, and its marks at a refusal, a dead end and a
// solution.

#include "puzzles.h"
#include "scratch.h"
#include "step_story.h"
#include "text.h"
#include "walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Walk fixtureWalk()
{
    const LoadedPuzzle p = loadPuzzleText(readFile(SOURCE_DIR "/tests/fixtures/trace/data4_6.txt"));
    // EXPECT rather than ASSERT, since an ASSERT cannot stand in a function that returns a Walk.
    EXPECT_TRUE(p.valid);
    Walk walk;
    walkStart(&walk, p.board, p.openCount, p.openCells);
    return walk;
}

TEST(StepStory, EachStepsWordsAreItsTraceLine)
{
    const std::vector<std::string> lines = linesOf(readFile(SOURCE_DIR "/tests/fixtures/trace/trace.txt"));
    // One line per step; after 17 walkNext calls the walk is over, as checked at the end.
    ASSERT_EQ(lines.size(), 17u);
    Walk walk = fixtureWalk();
    for (const std::string &line : lines) {
        char words[4096];
        const size_t length = stepWords(&walk, words, sizeof words);
        EXPECT_EQ(length, strlen(words));
        // Each trace line is "step N: depth D, " followed by the step's words.
        EXPECT_EQ("step " + std::to_string(walk.facts.step) + ": depth " + std::to_string(walk.facts.depth) + ", " +
                      words,
                  line);
        // Moved on with no observer and no context.
        walkNext(&walk, nullptr, nullptr);
    }
    EXPECT_TRUE(walk.facts.over);
}

TEST(StepStory, WordsCutAtTheRoomSayTheirWholeLength)
{
    Walk walk = fixtureWalk();
    char words[8];
    const size_t length = stepWords(&walk, words, sizeof words);
    // The 8-byte room holds seven characters and the terminator; the return is still the words'
    // whole length, larger than the room.
    EXPECT_STREQ(words, "cell (0");
    EXPECT_GT(length, sizeof words);
}

TEST(StepStory, MarksTheCellAndWhatRefusesItsDigits)
{
    struct Case {
        int step;
        int row, column, deadEnd;
        std::vector<RefusedDigit> refused;
    };
    // Each refusal is digit, row, column: at step 0, cell (0,3) has 1 refused by (1,4) and 2 by
    // (8,3). Step 16 is a dead end at (4,8) with all nine digits refused.
    const Case cases[] = {
        {0, 0, 3, 0, {{1, 1, 4}, {2, 8, 3}}},
        {1, 0, 6, 0, {}},
        {8, -1, -1, 0, {}},  // a solution: no cell, and the refusals after it are other cells'
        {16, 4, 8, 1, {{1, 0, 8}, {2, 6, 8}, {3, 2, 8}, {4, 5, 8}, {5, 1, 8}, {6, 4, 6}, {7, 3, 8}, {8, 7, 8}, {9, 4, 4}}},
    };
    for (const Case &c : cases) {
        Walk walk = fixtureWalk();
        walkUntil(&walk, c.step);
        StepMarks marks;
        stepMarks(&walk, &marks);
        EXPECT_EQ(marks.row, c.row) << c.step;
        EXPECT_EQ(marks.column, c.column) << c.step;
        EXPECT_EQ(marks.deadEnd, c.deadEnd) << c.step;
        ASSERT_EQ(marks.refusedCount, (int)c.refused.size()) << c.step;
        for (int i = 0; i < marks.refusedCount; ++i) {
            EXPECT_EQ(marks.refused[i].digit, c.refused[i].digit) << c.step;
            EXPECT_EQ(marks.refused[i].row, c.refused[i].row) << c.step;
            EXPECT_EQ(marks.refused[i].column, c.refused[i].column) << c.step;
        }
    }
}

}  // namespace
