// sudoku-puzzle survey against check and import: the same numbers for each
// puzzle of a collection, and the same reason for one that is refused.

#include "process.h"
#include "scratch.h"
#include "screens.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

const std::string companion = COMPANION_BINARY;
const std::string puzzleA = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const std::string puzzleB = "42...7....6..8.237..72314...48.593....57..689..281....8......7.1.....5.4.34..59.8";

// What check says of a count, as survey writes it in its CSV.
std::string checkCount(const std::string &out, const std::string &name)
{
    std::smatch m;
    if (!std::regex_search(out, m, std::regex("\n" + name + ": (more than )?(\\d+)( or more)?")))
        return "?";
    return (m[1].matched ? ">" : m[3].matched ? ">=" : "") + m[2].str();
}

TEST(CompanionSurvey, AgreesWithCheckOnEachPuzzle)
{
    std::string clash = puzzleA;
    clash[2] = '5';
    const std::string collection = "# for a class\n" + puzzleA + "\n" + puzzleB + "\n" + clash + "\n" + puzzleA.substr(1) +
                                   "\n" + std::string(81, '.') + "\n";
    const std::string folder = scratchFolder("survey");
    std::ofstream(folder + "/class.txt") << collection;
    const std::vector<std::string> environment = {"SUDOKU_PUZZLE_STEP_BUDGET=20000"};
    const ProgramRun survey = run({companion, "survey", "--csv", "class.txt"}, folder, "", environment);
    EXPECT_EQ(survey.status, 1) << "two puzzles are refused";
    const std::vector<std::string> rows = linesOf(survey.out);
    ASSERT_EQ(rows.size(), 6u) << survey.out;
    EXPECT_EQ(rows[0], "number,givens,steps,solutions,key_presses,dead_ends,deepest");
    const std::vector<std::string> refusals = linesOf(survey.err);
    size_t refused = 0;
    for (int n = 1; n <= 5; ++n) {
        const ProgramRun imported =
            run({companion, "import", "class.txt", "--number", std::to_string(n), "-o", "data4_6.txt"}, folder, "",
                environment);
        if (imported.status != 0) {
            EXPECT_EQ(rows[n], std::to_string(n) + ",,,,,,") << "a refused puzzle's row";
            ASSERT_LT(refused, refusals.size());
            EXPECT_EQ(refusals[refused++] + "\n", imported.err) << "the same reason, puzzle " << n;
            continue;
        }
        const ProgramRun check = run({companion, "check"}, folder, "", environment);
        ASSERT_EQ(check.status, 0) << check.err;
        const std::regex accepted(".*: accepted: (\\d+) given.*");
        std::smatch givens;
        ASSERT_TRUE(std::regex_search(check.out, givens, accepted));
        const std::string expected = std::to_string(n) + "," + givens[1].str() + "," + checkCount(check.out, "steps") +
                                     "," + checkCount(check.out, "solutions") + "," +
                                     checkCount(check.out, "key presses") + "," + checkCount(check.out, "dead ends") +
                                     "," + checkCount(check.out, "deepest");
        EXPECT_EQ(rows[n], expected) << check.out;
    }
    EXPECT_EQ(refused, 2u);
    EXPECT_EQ(refused, refusals.size()) << survey.err;
}

TEST(CompanionSurvey, ATableToReadAndSeveralFiles)
{
    const std::string folder = scratchFolder("survey");
    std::ofstream(folder + "/one.txt") << puzzleA << "\n";
    std::ofstream(folder + "/two, with a comma.txt") << puzzleB << "\n" << puzzleA.substr(1) << "\n";
    const ProgramRun table = run({companion, "survey", "-"}, folder, puzzleA + "\n");
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out, "number  givens       steps  solutions  key presses  dead ends  deepest\n"
                         "     1      30        4632          1         4633       1371       51\n");
    const ProgramRun several = run({companion, "survey", "one.txt", "two, with a comma.txt"}, folder);
    EXPECT_EQ(several.status, 1);
    EXPECT_EQ(several.out, "one.txt:\n"
                           "number  givens       steps  solutions  key presses  dead ends  deepest\n"
                           "     1      30        4632          1         4633       1371       51\n"
                           "\n"
                           "two, with a comma.txt:\n"
                           "number  givens       steps  solutions  key presses  dead ends  deepest\n"
                           "     1      36         290          2          291         72       45\n"
                           "     2  refused: two, with a comma.txt:2:1: found 80 cells on this line; a grid on one "
                           "line has 81 (162 with its solution)\n");
    const ProgramRun csv = run({companion, "survey", "--csv", "one.txt", "two, with a comma.txt", "none.txt"}, folder);
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(csv.out, "file,number,givens,steps,solutions,key_presses,dead_ends,deepest\n"
                       "one.txt,1,30,4632,1,4633,1371,51\n"
                       "\"two, with a comma.txt\",1,36,290,2,291,72,45\n"
                       "\"two, with a comma.txt\",2,,,,,,\n");
    EXPECT_NE(csv.err.find("sudoku-puzzle: cannot open none.txt: No such file or directory\n"), std::string::npos)
        << csv.err;
}

TEST(CompanionSurvey, ACountStoppedAtTheBudget)
{
    const ProgramRun r = run({companion, "survey", "--csv", "-"}, scratchFolder("survey"), std::string(81, '0') + "\n",
                             {"SUDOKU_PUZZLE_STEP_BUDGET=1000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "number,givens,steps,solutions,key_presses,dead_ends,deepest\n1,0,>1000,>=27,>1001,>=199,81\n");
}

}  // namespace
