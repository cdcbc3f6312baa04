// The whole run with scripted keys, each in a child process of its own: the
// run's counters start at 0 with the process, as they do for the program.

#include "child.h"
#include "fake_console.h"
#include "puzzles.h"
#include "scratch.h"
#include "solved_grid.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>
#include <unistd.h>

// The stepper's main routine, run inside each child after the fake console is reset; what it
// returns is the lambda's return, which the tests read back as exitStatus.
int stepperMain();

namespace {

// A valid grid given in full but for the cells numbered in `open`; its row 0
// reads 1 to 9.
std::string gridWithout(const std::set<int> &open)
{
    int board[9][9];
    // Cells run 0 to 80 row by row, so cell 27 is row 3, column 0; a cell in `open` gets 0 and
    // every other cell gets the solved grid's digit, so the loop writes all 81 entries.
    for (int cell = 0; cell < 81; ++cell)
        board[cell / 9][cell % 9] = open.count(cell) != 0 ? 0 : solvedDigit(cell / 9, cell % 9);
    return puzzleFileOf(board);
}

// With clockStep left at 0 the reported time stays at 0.0 seconds, as FullGridIsOneSolutionStep
// expects.
ChildRun run(const std::string &puzzle, const char *keys, long clockStep = 0)
{
    // Built in the test's own process, outside the lambda; the child only changes into it.
    const std::string folder = puzzleFolder(puzzle);
    return runInChild([&] {
        // The fake is reset before the keys and clock step are set, so the settings made just
        // after it are the ones in force for the run.
        fakeReset();
        fake.keys = keys;
        fake.clockStep = clockStep;
        // The stepper reads data4_6.txt from the working directory, as the Loading cases show; a
        // failed chdir returns 99, a status no test expects, so the failure shows in the status
        // check.
        if (chdir(folder.c_str()) != 0)
            return 99;
        return stepperMain();
    });
}

// Each key read shows in the output as "[key]", so this counts reads, the final prompt's included.
int keyWaits(const ChildRun &r)
{
    return occurrences(r.out, "[key]");
}

// The step lines in the order written.
std::vector<std::string> stepLines(const ChildRun &r)
{
    // Each match starts with the 8 characters of "[at 0,0]"; the text kept runs from "step: " to
    // the next '[' marker, so "[at 0,0]step: 12[at 0,1]…" gives "step: 12". With no later '[' the
    // substring runs to the end.
    std::vector<std::string> lines;
    for (size_t at = r.out.find("[at 0,0]step: "); at != std::string::npos;
         at = r.out.find("[at 0,0]step: ", at + 1))
        lines.push_back(r.out.substr(at + 8, r.out.find('[', at + 8) - at - 8));
    return lines;
}

TEST(Search, FullGridIsOneSolutionStep)
{
    // No open cell: step 0 is already a solution, so one key is read at the step and one at the
    // final prompt.
    const ChildRun r = run(gridWithout({}), "ab");
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(stepLines(r), std::vector<std::string>{"step: 0"});
    EXPECT_EQ(keyWaits(r), 2);
    EXPECT_EQ(occurrences(r.out, "\nSolution:   1\n"), 1);
    // Each board drawing starts with the cursor at column 1, row 2 (shown 0-based as 0,1), so two
    // marks are the step's board and the one after the banner.
    EXPECT_EQ(occurrences(r.out, "[at 0,1]"), 2) << "board drawn again after the banner";
    // With no open cell nothing is filled in, so no digit is drawn highlighted.
    EXPECT_EQ(occurrences(r.out, "[attr 10]"), 0);
    EXPECT_NE(r.out.find("\nTotal 1 solutions found in 0.0 seconds\nPress any key to continue...[key]"),
              std::string::npos)
        << r.out;
}

TEST(Search, OneOpenCellWithOneDigit)
{
    // Row 0 reads 1 to 9, so open cell 0 admits only 1: step 0 shows it empty and step 1 fills it
    // and is the solution; two step keys plus the prompt make three reads.
    const ChildRun r = run(gridWithout({0}), "abc");
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(stepLines(r), (std::vector<std::string>{"step: 0", "step: 1"}));
    EXPECT_EQ(keyWaits(r), 3);
    EXPECT_EQ(occurrences(r.out, "Solution:"), 1);
    // step 0 shows the cell empty, step 1 and the view after the banner show it highlighted
    EXPECT_NE(r.out.find("step: 0[at 0,1]" + std::string("    |")), std::string::npos);
    EXPECT_EQ(occurrences(r.out, "  0 |   |"), 1);
    EXPECT_EQ(occurrences(r.out, "  0 |[attr 10] 1[attr 7] |"), 2);
}

TEST(Search, OpenCellThatAdmitsNoDigit)
{
    // Givens as row,column,value after their count: row 0 holds 2 to 9 in columns 1 to 8 and (1,0)
    // holds 1, so (0,0) admits no digit. The run reads two keys: step 0's and the final prompt's.
    const ChildRun r = run("9 0,1,2 0,2,3 0,3,4 0,4,5 0,5,6 0,6,7 0,7,8 0,8,9 1,0,1", "ab");
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(keyWaits(r), 2);
    EXPECT_EQ(occurrences(r.out, "Solution:"), 0);
    EXPECT_NE(r.out.find("\nTotal 0 solutions found in"), std::string::npos);
}

TEST(Search, WalksDepthFirstInAscendingDigitOrder)
{
    // Open (0,0), (0,1) and (3,0), which held 1, 2 and 2. (0,0) admits 1 and 2:
    // with 1 the grid completes; with 2, (0,1) admits nothing.
    const ChildRun r = run(gridWithout({0, 1, 27}), "abcdefg");
    EXPECT_EQ(r.exitStatus, 0);
    // Step 0 shows all three open; 1 puts 1 in (0,0); 2 puts 2 in (0,1); 3 puts 2 in (3,0) and is
    // the solution; 4 tries 2 in (0,0), where (0,1) admits nothing. Five steps and the prompt are
    // six of the seven keys.
    EXPECT_EQ(stepLines(r), (std::vector<std::string>{"step: 0", "step: 1", "step: 2", "step: 3", "step: 4"}));
    EXPECT_EQ(keyWaits(r), 6);
    const std::string plain = withoutMarkers(r.out);
    const size_t step[] = {plain.find("step: 0"), plain.find("step: 1"), plain.find("step: 2"),
                           plain.find("step: 3"), plain.find("step: 4")};
    // Each search starts at that step's own text, so it matches the first such row drawn at or
    // after that step.
    EXPECT_NE(plain.find("  0 |   |   | 3 |", step[0]), std::string::npos);
    EXPECT_NE(plain.find("  0 | 1 |   | 3 |", step[1]), std::string::npos);
    EXPECT_NE(plain.find("  0 | 1 | 2 | 3 |", step[2]), std::string::npos);
    EXPECT_NE(plain.find("  3 |   |", step[2]), std::string::npos);
    EXPECT_NE(plain.find("  3 | 2 |", step[3]), std::string::npos);
    EXPECT_NE(plain.find("  0 | 2 |   | 3 |", step[4]), std::string::npos);
    EXPECT_EQ(occurrences(plain, "\nSolution:   1\n"), 1);
    EXPECT_GT(plain.find("Solution:"), step[3]);
    EXPECT_LT(plain.find("Solution:"), step[4]);
    EXPECT_NE(plain.find("\nTotal 1 solutions found in"), std::string::npos);
}

TEST(Search, SamplePuzzleFindsEverySolution)
{
    // 383 steps and 5 solutions, each banner numbered in turn.
    const std::string keys(384, 'k');
    // With clockStep 1260 the two clock readings lie 1260 apart, reported to one decimal as 1.3
    // seconds.
    const ChildRun r = run(samplePuzzleText(),
        keys.c_str(), 1260);
    EXPECT_EQ(r.exitStatus, 0);
    const std::vector<std::string> steps = stepLines(r);
    // ASSERT, so the loop below never compares past a short list.
    ASSERT_EQ(steps.size(), 383u);
    for (size_t i = 0; i < steps.size(); ++i)
        ASSERT_EQ(steps[i], "step: " + std::to_string(i));
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(occurrences(r.out, "\nSolution:   " + std::to_string(n) + "\n"), 1) << n;
    EXPECT_EQ(occurrences(r.out, "Solution:"), 5);
    EXPECT_NE(r.out.find("\nTotal 5 solutions found in 1.3 seconds\n"), std::string::npos)
        << "one clock reading before and one after the search";
}

TEST(Search, EscapeEndsAtOnce)
{
    const ChildRun atStart = run(gridWithout({0, 1}), "\x1b");
    EXPECT_EQ(atStart.exitStatus, 1);
    EXPECT_EQ(keyWaits(atStart), 1);
    EXPECT_EQ(atStart.out.find("Total"), std::string::npos);

    // Escape at the step that shows a complete grid: not counted, no banner.
    const ChildRun atSolution = run(gridWithout({0, 1}), "ab\x1b");
    EXPECT_EQ(atSolution.exitStatus, 1);
    EXPECT_EQ(keyWaits(atSolution), 3);
    EXPECT_EQ(atSolution.out.find("Solution"), std::string::npos);
    EXPECT_EQ(atSolution.out.substr(atSolution.out.size() - 5), "[key]") << "nothing after the key";

    const ChildRun atPrompt = run(gridWithout({}), "a\x1b");
    EXPECT_EQ(atPrompt.exitStatus, 0) << "Escape at the final prompt is any key";
}

TEST(Search, EndOfKeysEndsTheRun)
{
    // The run needs three reads; the third finds no key left and the run ends with status 1, as
    // Escape does.
    const ChildRun r = run(gridWithout({0, 1}), "ab");
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(keyWaits(r), 3);
}

TEST(Search, EmptyGridRunsUntilEscape)
{
    // An empty grid ("0" givens) has far more steps than 200, so the 201st read, at step 200, is
    // the Escape.
    const std::string keys = std::string(200, ' ') + "\x1b";
    const ChildRun r = run("0", keys.c_str());
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(keyWaits(r), 201);
    EXPECT_NE(r.out.find("step: 200"), std::string::npos);
}

TEST(Loading, FailuresEndBeforeAnyBoard)
{
    struct Case {
        const char *name;
        const char *puzzle;  // null: no file
        const char *message;
    } cases[] = {
        {"no file", nullptr, "cannot open the file data4_6.txt!!\n"},
        {"refused given", "2 0,0,5 0,8,5", "The input configuration is invalid!\n"},
        {"malformed", "1 0 ,0,5", "The input configuration is invalid!\n"},
        {"empty", "", "The input configuration is invalid!\n"},
    };
    for (const Case &c : cases) {
        // Without a puzzle the folder is an empty scratch folder, so data4_6.txt is absent.
        const std::string folder = c.puzzle ? puzzleFolder(c.puzzle) : scratchFolder("puzzle");
        const ChildRun r = runInChild([&] {
            fakeReset();
            fake.keys = "abc";
            return chdir(folder.c_str()) == 0 ? stepperMain() : 99;
        });
        EXPECT_EQ(r.exitStatus, 1) << c.name;
        // Exactly a cleared screen of the fake's 2000 cells, the cursor at the top left and the
        // message: no board and no "[key]", so the keys set above are never read.
        EXPECT_EQ(r.out, std::string("[fill ' ' 2000 from 0,0][fill attr 7 2000 from 0,0][at 0,0]") + c.message)
            << c.name;
    }
}

TEST(Loading, DirectoryInPlaceOfThePuzzleFile)
{
    const std::string folder = scratchFolder("puzzle");
    // A directory at the puzzle file's name, for the stepper to fail opening.
    ASSERT_EQ(mkdir((folder + "/data4_6.txt").c_str(), 0700), 0);
    const ChildRun r = runInChild([&] {
        fakeReset();
        return chdir(folder.c_str()) == 0 ? stepperMain() : 99;
    });
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.out.find("cannot open the file data4_6.txt!!\n"), std::string::npos) << r.out;
}

}  // namespace
