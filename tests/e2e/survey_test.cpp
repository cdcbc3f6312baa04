// sudoku-puzzle survey against check and import: the same numbers for each
// puzzle of a collection, and the same reason for one that is refused.

#include "process.h"
#include "puzzles.h"
#include "scratch.h"
#include "screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

namespace {

// The companion program under test; each run below starts it in a scratch folder as its working
// directory.
const std::string companion = COMPANION_BINARY;
// Each puzzle is one line of 81 cells, row by row, with '.' for an open cell.
const std::string puzzleA = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const std::string puzzleB = "42...7....6..8.237..72314...48.593....57..689..281....8......7.1.....5.4.34..59.8";
const std::string puzzleC = "8.7...3.....438.72..2..5.912...947.6.59........635728.394..1....2.74..68678..9.13";
// A with the columns of its first and last stacks reversed: open cells at both ends.
const std::string puzzleD = ".35.7......6195...89.....6...8.6.3....48.31....7.2.6...6.....82...4195......8.97.";

// What check says of a count, as survey writes it in its CSV.
std::string checkCount(const std::string &out, const std::string &name)
{
    // The name must start a line of check's output. For example, "\nsteps: more than 1000" gives
    // ">1000", "\nsolutions: 27 or more" gives ">=27", and "\nsteps: 4632" gives "4632". Without a
    // match the result is "?", which no survey cell holds, so that row's comparison fails.
    std::smatch m;
    if (!std::regex_search(out, m, std::regex("\n" + name + ": (more than )?(\\d+)( or more)?")))
        return "?";
    return (m[1].matched ? ">" : m[3].matched ? ">=" : "") + m[2].str();
}

TEST(CompanionSurvey, AgreesWithCheckOnEachPuzzle)
{
    // puzzleA starts with '5', so this puts a second 5 in the first row and gives a grid with a
    // clash.
    std::string clash = puzzleA;
    clash[2] = '5';
    // Five records after a comment line: A, B, the clash, A short of its first cell (80 cells),
    // and an empty grid. The clash and the short record are the two refusals, and the header plus
    // five rows make six lines.
    const std::string collection = "# for a class\n" + puzzleA + "\n" + puzzleB + "\n" + clash + "\n" + puzzleA.substr(1) +
                                   "\n" + std::string(81, '.') + "\n";
    const std::string folder = scratchFolder("survey");
    std::ofstream(folder + "/class.txt") << collection;
    // The empty grid's search is only cut off by this step budget, so survey and check must stop
    // its counts at the same point.
    const std::vector<std::string> environment = {"SUDOKU_PUZZLE_STEP_BUDGET=20000"};
    const ProgramRun survey = run({companion, "survey", "--csv", "class.txt"}, folder, "", environment);
    EXPECT_EQ(survey.status, 1) << "two puzzles are refused";
    const std::vector<std::string> rows = linesOf(survey.out);
    ASSERT_EQ(rows.size(), 6u) << survey.out;
    EXPECT_EQ(rows[0], "number,givens,steps,solutions,key_presses,dead_ends,deepest");
    const std::vector<std::string> refusals = linesOf(survey.err);
    size_t refused = 0;
    // Import writes record n to data4_6.txt. Check then runs in the same folder with no arguments,
    // and its report must rebuild survey's row for n.
    for (int n = 1; n <= 5; ++n) {
        const ProgramRun imported =
            run({companion, "import", "class.txt", "--number", std::to_string(n), "-o", "data4_6.txt"}, folder, "",
                environment);
        // A refused record has an empty row. Refusals are taken from survey's stderr in turn, so
        // survey must report them in record order, each line the same as import's message.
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
        // The row is rebuilt in the header's column order, each count written the way checkCount
        // turns check's wording into CSV.
        const std::string expected = std::to_string(n) + "," + givens[1].str() + "," + checkCount(check.out, "steps") +
                                     "," + checkCount(check.out, "solutions") + "," +
                                     checkCount(check.out, "key presses") + "," + checkCount(check.out, "dead ends") +
                                     "," + checkCount(check.out, "deepest");
        EXPECT_EQ(rows[n], expected) << check.out;
    }
    // Exactly the clash and the short record were refused, and survey wrote no extra refusal
    // lines.
    EXPECT_EQ(refused, 2u);
    EXPECT_EQ(refused, refusals.size()) << survey.err;
}

TEST(CompanionSurvey, ATableToReadAndSeveralFiles)
{
    const std::string folder = scratchFolder("survey");
    std::ofstream(folder + "/one.txt") << puzzleA << "\n";
    std::ofstream(folder + "/two, with a comma.txt") << puzzleB << "\n" << puzzleA.substr(1) << "\n";
    // With "-" the records come from standard input. A single accepted puzzle gives status 0 and
    // the aligned table rather than CSV.
    const ProgramRun table = run({companion, "survey", "-"}, folder, puzzleA + "\n");
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out, "number  givens       steps  solutions  key presses  dead ends  deepest\n"
                         "     1      30        4632          1         4633       1371       51\n");
    // With several files each table gets a "name:" heading, and a blank line separates the tables.
    // A refused record shows its reason in place of its counts, located as file:line:column.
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
    // none.txt does not exist in the folder, so it adds no rows, only a line on stderr and status
    // 1. In CSV a file name holding a comma is quoted, and a refused record keeps its number with
    // empty fields.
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
    // An empty grid written with '0' for open cells, under a budget of 1000 steps. Counts cut off
    // by the budget read ">" where they overran it and ">=" where they are lower bounds. Givens
    // and deepest stay exact, and a stopped count is not a refusal, so the status is 0.
    const ProgramRun r = run({companion, "survey", "--csv", "-"}, scratchFolder("survey"), std::string(81, '0') + "\n",
                             {"SUDOKU_PUZZLE_STEP_BUDGET=1000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "number,givens,steps,solutions,key_presses,dead_ends,deepest\n1,0,>1000,>=27,>1001,>=199,81\n");
}

// The puzzle file import makes of a grid, and its givens.
std::string fileOf(const std::string &grid)
{
    // Any character other than 1 to 9 becomes an open cell, so '.' and '0' read alike. The grid
    // must hold at least 81 characters.
    int board[9][9];
    for (size_t cell = 0; cell < 81; ++cell)
        board[cell / 9][cell % 9] = grid[cell] >= '1' && grid[cell] <= '9' ? grid[cell] - '0' : 0;
    return puzzleFileOf(board);
}

int givensOf(const std::string &grid)
{
    return (int)std::count_if(grid.begin(), grid.end(), [](char c) { return c >= '1' && c <= '9'; });
}

TEST(CompanionSurvey, NumbersEachRecordAsImportCountsIt)
{
    const std::string refused = "";  // a record that cannot be imported
    // Each fixture is paired with the grid import should produce for each record in order, or with
    // the refused marker where import must fail.
    const struct {
        const char *file;
        std::vector<std::string> records;  // the grid of each, in order
    } cases[] = {
        {"typo-first.txt", {refused, puzzleB, puzzleC}},
        {"short-first.txt", {refused, puzzleB, puzzleC}},
        {"rated-list.txt", {puzzleA, puzzleB, puzzleC}},
        {"named-list.txt", {puzzleA, puzzleB, puzzleC}},
        {"labelled-list.txt", {puzzleA, refused, puzzleC}},
        {"framed.ss", {puzzleA, puzzleB}},
        {"table-copy.txt", {puzzleA}},
        {"notes.csv", {puzzleA, puzzleB, puzzleC}},
        {"quoted-blanks.csv", {puzzleD, puzzleB}},
        {"blank-cells-short-first.txt", {refused, puzzleB, puzzleC}},
        {"one-column.csv", {puzzleD, puzzleB}},
        {"rows-back-to-back.txt", {refused, puzzleB, puzzleC}},
    };
    const std::string folder = scratchFolder("survey");
    const std::vector<std::string> environment = {"SUDOKU_PUZZLE_STEP_BUDGET=20000"};
    for (const auto &c : cases) {
        // Copied in binary so the fixture's bytes, line endings included, reach the program
        // unchanged.
        std::ofstream(folder + "/" + c.file, std::ios::binary) << readFile(SOURCE_DIR "/tests/fixtures/import/" +
                                                                         std::string(c.file));
        const ProgramRun survey = run({companion, "survey", "--csv", c.file}, folder, "", environment);
        const std::vector<std::string> rows = linesOf(survey.out), refusals = linesOf(survey.err);
        // One CSV row per record plus the header, so survey and import must agree on how many
        // records the file holds.
        ASSERT_EQ(rows.size(), c.records.size() + 1) << c.file << ":\n" << survey.out << survey.err;
        size_t refusal = 0;
        for (size_t n = 1; n <= c.records.size(); ++n) {
            const std::string &grid = c.records[n - 1];
            const ProgramRun imported = run({companion, "import", c.file, "--number", std::to_string(n), "-o",
                                             "data4_6.txt"},
                                            folder, "", environment);
            const std::string where = std::string(c.file) + ", record " + std::to_string(n);
            if (grid == refused) {
                EXPECT_EQ(imported.status, 1) << where;
                EXPECT_EQ(rows[n], std::to_string(n) + ",,,,,,") << where;
                ASSERT_LT(refusal, refusals.size()) << where;
                EXPECT_EQ(refusals[refusal++] + "\n", imported.err) << where << ": the same reason";
                continue;
            }
            EXPECT_EQ(imported.status, 0) << where << ": " << imported.err;
            // For an accepted record the imported file must be exactly the puzzle file of the
            // expected grid. Only the number and givens of survey's row are checked here, not its
            // counts.
            EXPECT_EQ(readFile(folder + "/data4_6.txt"), fileOf(grid)) << where;
            EXPECT_EQ(rows[n].rfind(std::to_string(n) + "," + std::to_string(givensOf(grid)) + ",", 0), 0u)
                << where << ": " << rows[n];
        }
        EXPECT_EQ(refusal, refusals.size()) << c.file << ": " << survey.err;
        // Status 1 exactly when at least one record was refused.
        EXPECT_EQ(survey.status, refusal > 0 ? 1 : 0) << c.file;
    }
}

// The rows of a CSV survey by their numbers.
std::map<std::string, std::string> rowsByNumber(const std::string &out)
{
    // Keyed by the text before the first comma, so the header sits under "number". Comparing two
    // such maps ignores row order.
    std::map<std::string, std::string> rows;
    for (const std::string &row : linesOf(out))
        rows[row.substr(0, row.find(','))] = row;
    return rows;
}

std::vector<std::string> numbersOf(const std::string &out)
{
    // Keeps the row order, so the result shows how a sort arranged the rows.
    std::vector<std::string> numbers;
    for (const std::string &row : linesOf(out))
        numbers.push_back(row.substr(0, row.find(',')));
    return numbers;
}

TEST(CompanionSurvey, ABudgetOfItsOwnAndTheLargestSearchFirst)
{
    // Steps: C 178, the empty grid's never end, A 4632, B 290; record 3 is refused.
    const std::string collection = puzzleC + "\n" + std::string(81, '.') + "\n" + puzzleA.substr(1) + "\n" + puzzleA +
                                   "\n" + puzzleB + "\n";
    const std::string folder = scratchFolder("survey");
    // Reads the collection from standard input with the given options and the environment budget.
    // Every call must refuse record 3 alone, with exactly this message.
    const auto survey = [&](const std::vector<std::string> &options, const char *budget) {
        std::vector<std::string> command = {companion, "survey", "--csv", "-"};
        command.insert(command.end(), options.begin(), options.end());
        const ProgramRun r = run(command, folder, collection, {std::string("SUDOKU_PUZZLE_STEP_BUDGET=") + budget});
        EXPECT_EQ(r.status, 1) << "record 3 is refused";
        EXPECT_EQ(r.err, "-:3:1: error: found 80 cells on this line; a grid on one line has 81 (162 with its "
                         "solution)\n");
        return r.out;
    };
    // --budget is the budget the environment's hook sets, and wins over it.
    const std::string byHook = survey({}, "1000");
    EXPECT_EQ(survey({"--budget", "1000"}, "100"), byHook);
    // Record 4 is puzzle A, whose 4632 steps overrun 1000, so its steps show as ">1000".
    EXPECT_NE(byHook.find("\n4,30,>1000,"), std::string::npos) << "A stopped at 1000 steps:\n" << byHook;
    EXPECT_NE(survey({"--budget", "5000"}, "100").find("\n4,30,4632,1,4633,"), std::string::npos) << "A counted whole";

    // Largest first, the count stopped at the budget before all, the refused record last.
    const std::string sorted = survey({"--sort", "steps", "--budget", "5000"}, "100");
    EXPECT_EQ(numbersOf(sorted), (std::vector<std::string>{"number", "2", "4", "5", "1", "3"})) << sorted;
    // Sorting only reorders the rows: each number keeps the same row as in the unsorted survey.
    EXPECT_EQ(rowsByNumber(sorted), rowsByNumber(survey({"--budget", "5000"}, "100"))) << "the same rows";

    // Given B then A, the sort puts A first, and A keeps its input number 2.
    const ProgramRun table = run({companion, "survey", "--sort", "steps", "-"}, folder, puzzleB + "\n" + puzzleA + "\n");
    EXPECT_EQ(table.out, "number  givens       steps  solutions  key presses  dead ends  deepest\n"
                         "     2      30        4632          1         4633       1371       51\n"
                         "     1      36         290          2          291         72       45\n");
}

}  // namespace

namespace {

// Counted on one worker or on several, a survey says the same, byte for
// byte: the rows in input order, the refusals in their turn, the status.
TEST(CompanionSurvey, ManyWorkersSayWhatOneSays)
{
    const std::string folder = scratchFolder("survey-workers");
    std::string many;
    for (int i = 0; i < 40; ++i) {
        // The records cycle through B, C and D. For i = 5, 12, 19, 26 and 33, setting the first
        // two cells to 9 makes a clash, so records 6, 13, 20, 27 and 34 are refused.
        std::string grid = i % 3 == 0 ? puzzleB : i % 3 == 1 ? puzzleC : puzzleD;
        if (i % 7 == 5)
            grid[0] = grid[1] = '9';  // a clash: refused in its turn
        many += grid + "\n";
    }
    std::ofstream(folder + "/many.txt") << many;
    // An empty grid ahead of A, so a count stopped at the budget comes before an ordinary one.
    std::ofstream(folder + "/endless.txt") << std::string(81, '.') + "\n" + puzzleA + "\n";
    // A table, CSV across several files, a sorted survey, and fixtures that include refusals.
    const std::vector<std::vector<std::string>> surveys = {
        {"many.txt"},
        {"--csv", "many.txt", "endless.txt", SOURCE_DIR "/tests/fixtures/import/rated-list.txt"},
        {"--sort", "steps", "many.txt", "endless.txt"},
        {"--csv", SOURCE_DIR "/tests/fixtures/import/quizzes.csv", SOURCE_DIR "/tests/fixtures/import/typo-first.txt"},
    };
    const std::vector<std::string> environment = {"SUDOKU_PUZZLE_STEP_BUDGET=300000"};
    for (const std::vector<std::string> &words : surveys) {
        // One worker gives the reference output; 2, 3 and 8 workers must then match its stdout,
        // stderr and status exactly.
        std::vector<std::string> one = {companion, "survey", "-j", "1"};
        one.insert(one.end(), words.begin(), words.end());
        const ProgramRun alone = run(one, folder, "", environment);
        // Without this, an empty reference would let empty outputs from several workers pass as
        // equal.
        ASSERT_FALSE(alone.out.empty()) << words[0];
        for (const char *workers : {"2", "3", "8"}) {
            std::vector<std::string> several = {companion, "survey", "--jobs", workers};
            several.insert(several.end(), words.begin(), words.end());
            const ProgramRun together = run(several, folder, "", environment);
            EXPECT_EQ(together.out, alone.out) << workers << " workers, " << words[0];
            EXPECT_EQ(together.err, alone.err) << workers << " workers, " << words[0];
            EXPECT_EQ(together.status, alone.status) << workers << " workers, " << words[0];
        }
    }
}

}  // namespace
