// sudoku-puzzle, as a user meets it, against the stepper itself: imports,
// verdicts with their line and column, traces step for step, and the same
// verdict as the stepper on many generated files.

#include "process.h"
#include "puzzle_cases.h"
#include "puzzles.h"
#include "scratch.h"
#include "screens.h"
#include "solved_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the companion program, sudoku-puzzle, against puzzle folders and checks what it prints
// against expected messages and against what the stepper binary shows for the same folder. Puzzle
// text goes into a folder through puzzleFolder or scratchFolder, each program runs there through
// run or transcriptOf, and the tests compare exit status, standard output and standard error. The
// stepper's screens are parsed into Frames whose boards are read back as digits, so check's counts
// and each line of trace can be recomputed from the stepper's own walk. SUDOKU_PUZZLE_STEP_BUDGET
// in the environment bounds the companion's search, so an endless puzzle such as an empty grid
// ("0\n") still finishes.
const std::string stepper = STEPPER_BINARY;
const std::string companion = COMPANION_BINARY;

// A well-known puzzle with one solution, and the file import makes of it.
const std::string knownGrid =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

// Reads exactly 81 characters of grid, row by row, so the string must hold at least that many. Any
// character other than '1' to '9' becomes an empty cell (0) before the board goes to puzzleFileOf.
std::string fileOf(const std::string &grid)
{
    int board[9][9];
    // cell / 9 is the row and cell % 9 the column: cell 10 lands at row 1, column 1.
    for (size_t cell = 0; cell < 81; ++cell)
        board[cell / 9][cell % 9] = grid[cell] >= '1' && grid[cell] <= '9' ? grid[cell] - '0' : 0;
    return puzzleFileOf(board);
}

// A valid case must exit 0, print an "accepted" line and say no error. An invalid one must exit 1,
// and its standard error must start with the file name, the case's line:column and "error:".
TEST(Companion, CheckGivesTheVerdictAndWhere)
{
    for (const PuzzleCase &c : puzzleCases) {
        const std::string folder = puzzleFolder(c.file);
        // The small budget keeps check's counting short, so a case whose search is large or
        // endless cannot stall the test.
        const ProgramRun r = run({companion, "check"}, folder, "", {"SUDOKU_PUZZLE_STEP_BUDGET=1000"});
        EXPECT_EQ(r.status, c.valid ? 0 : 1) << c.name << "\n" << r.err;
        if (c.valid) {
            EXPECT_NE(r.out.find("data4_6.txt: accepted"), std::string::npos) << c.name;
            EXPECT_EQ(r.err.find("error:"), std::string::npos) << c.name << "\n" << r.err;
        } else {
            // rfind at position 0 matches only at the very start, so standard error must begin
            // with the located error, not merely contain it.
            EXPECT_EQ(r.err.rfind(std::string("data4_6.txt:") + c.where + ": error: ", 0), 0u)
                << c.name << "\n" << r.err;
        }
    }
}

TEST(Companion, CheckNamesTheEarlierGivenAndWarns)
{
    // file is the whole puzzle text: a count, then row,column,value triples. nullptr leaves the
    // folder without a puzzle file. status is the expected exit: 0 for cases that only warn, 1 for
    // errors.
    const struct {
        const char *name;
        const char *file;
        int status;
        const char *said;
    } cases[] = {
        {"clash in the row", "2\n0,0,5\n0,8,5\n", 1,
         "data4_6.txt:3:1: error: given 2: 5 at (0,8) clashes in its row with the 5 at (0,0), given on line 2"},
        {"clash in the column", "3\n0,0,5\n1,1,6\n8,0,5\n", 1,
         "data4_6.txt:4:1: error: given 3: 5 at (8,0) clashes in its column with the 5 at (0,0), given on line 2"},
        {"clash in the box", "2\n0,0,5\n 2,2,5\n", 1,
         "data4_6.txt:3:2: error: given 2: 5 at (2,2) clashes in its box with the 5 at (0,0), given on line 2"},
        {"the same triple twice", "2 4,4,4\n4,4,4", 1,
         "data4_6.txt:2:1: error: given 2: (4,4) already holds 4, given on line 1"},
        {"row outside", "1\n9,0,1", 1, "data4_6.txt:2:1: error: given 1: row 9, column 0 is outside the board"},
        {"value above 9", "1\n3,3,12", 0, "data4_6.txt:2:1: warning: given 1: 12 is not a digit 1 to 9"},
        {"negative value", "1\n3,3,-2", 0, "data4_6.txt:2:1: warning: given 1: -2 is not a digit 1 to 9"},
        {"a later given replaces", "2\n0,0,5\n0,0,6", 0,
         "data4_6.txt:3:1: warning: given 2: replaces the 5 at (0,0) given on line 2"},
        {"text after the count", "1\n0,0,5\n1,1,3\n", 0,
         "data4_6.txt:3:1: warning: not read: the count announced 1 given, and this text follows them"},
        {"count of zero", "0\n", 0, "data4_6.txt:1:1: warning: a count of 0 reads no given"},
        {"a 0 on an open cell", "1\n0,0,0", 1,
         "data4_6.txt:2:1: error: given 1: a 0 empties (0,0) only when its row, column and box are full; (0,0) is "
         "open itself"},
        {"a 0 where the column is open first", "1\n4,4,0", 1,
         "data4_6.txt:2:1: error: given 1: a 0 empties (4,4) only when its row, column and box are full; its column "
         "has the open cell (0,4)"},
        {"a number outside int, named whole", "1\n0,0,99999999999999999999\n", 1,
         "data4_6.txt:2:5: error: given 1 of 1: expected a number within the range of int, found "
         "99999999999999999999\n"},
        {"a sign alone at the end of a line", "1\n0,0,-\n", 1,
         "data4_6.txt:2:5: error: given 1 of 1: expected a number: the value, found '-'\n"},
        {"CR line ends", "2\r0,0,5\r0,8,5\r", 1,
         "data4_6.txt:3:1: error: given 2: 5 at (0,8) clashes in its row with the 5 at (0,0), given on line 2"},
        {"no file", nullptr, 1, "sudoku-puzzle: cannot open data4_6.txt: No such file or directory"},
    };
    for (const auto &c : cases) {
        // For the no-file case an empty scratch folder is used, so check has nothing to open.
        const std::string folder = c.file ? puzzleFolder(c.file) : scratchFolder("puzzle");
        const ProgramRun r = run({companion, "check"}, folder, "", {"SUDOKU_PUZZLE_STEP_BUDGET=1000"});
        EXPECT_EQ(r.status, c.status) << c.name;
        // Only containment is checked, so other lines in standard error do not fail a case.
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << "\n" << r.err;
    }
}

TEST(Companion, CheckSaysNothingOfBlankLinesAfterTheGivens)
{
    const std::string &sample = samplePuzzleText();
    // One newline per blank line, so the text after them sits 100000 lines lower.
    const std::string manyLines(100000, '\n');  // more than the loader itself looks past
    std::string blanks;
    // Repeats six kinds of whitespace until at least 100000 characters, so space, tab, CR, LF, VT
    // and FF all appear after the givens.
    while (blanks.size() < 100000)
        blanks += " \t\r\n\v\f";
    const long textLine = occurrences(sample, "\n") + 100000 + 1;
    const struct {
        const char *name;
        std::string after;
        std::string said;  // standard error, whole
    } cases[] = {
        {"a few blank lines", "\n\n\n", ""},
        {"a hundred thousand", manyLines, ""},
        {"blanks of every kind", blanks, ""},
        {"text after them", manyLines + "x\n",
         "data4_6.txt:" + std::to_string(textLine) +
             ":1: warning: not read: the count announced 44 givens, and this text follows them\n"},
    };
    for (const auto &c : cases) {
        const ProgramRun r = run({companion, "check"}, puzzleFolder(sample + c.after), "",
                                 {"SUDOKU_PUZZLE_STEP_BUDGET=1000"});
        EXPECT_EQ(r.status, 0) << c.name;
        // Standard error is compared whole, so any stray remark about the blanks fails the case.
        EXPECT_EQ(r.err, c.said) << c.name;
    }
}

TEST(Companion, CheckOfAFolderSaysOnlyThatItCannotBeRead)
{
    const std::string folder = scratchFolder("folder");
    // A directory under the puzzle file's name can be opened but not read, so the expected message
    // is "cannot read", not "cannot open".
    ASSERT_EQ(mkdir((folder + "/data4_6.txt").c_str(), 0700), 0);
    const ProgramRun r = run({companion, "check"}, folder);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "sudoku-puzzle: cannot read data4_6.txt: Is a directory\n");
}

// check reads a pipe as the stepper reads its file: it answers once the
// announced givens are read, whether the writer then waits or writes blank
// lines for ever.
TEST(Companion, CheckAnswersOnceTheGivensAreRead)
{
    const std::string folder = scratchFolder("pipe");
    const std::string out = scratchFile("out");
    // With SIGPIPE ignored, a write after check has exited returns an error instead of killing the
    // test process; the old handler is put back at the end.
    void (*const pipeWas)(int) = signal(SIGPIPE, SIG_IGN);  // the writer outlives the reader
    // Two runs: the writer sends the sample and then goes quiet, or it keeps sending blank lines.
    for (const bool endlessBlanks : {false, true}) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            // The child's standard input becomes the pipe's read end and its standard output the
            // out file; check is given /dev/stdin as its puzzle path, so it reads the pipe.
            dup2(ends[0], STDIN_FILENO);
            dup2(open(out.c_str(), O_WRONLY | O_TRUNC), STDOUT_FILENO);
            close(ends[0]);
            // After dup2 the original descriptors are not needed; closing the write end leaves the
            // parent as the only writer.
            close(ends[1]);
            if (chdir(folder.c_str()) == 0)
                execWith({companion, "check", "/dev/stdin"}, {});
            // Reached only if chdir or exec fails; 127 then shows as a failed exit status below.
            _exit(127);
        }
        // The parent drops its read end, so once the child exits no reader is left and writes
        // fail, which the loop takes as the reader having gone.
        close(ends[0]);
        const std::string &sample = samplePuzzleText();
        ASSERT_EQ(write(ends[1], sample.data(), sample.size()), (ssize_t)sample.size());
        // Non-blocking: a full pipe makes write fail with EAGAIN instead of stalling the loop,
        // which must keep polling waitpid.
        fcntl(ends[1], F_SETFL, O_NONBLOCK);
        const std::string blanks(4096, '\n');
        int status = 0;
        pid_t ended = 0;
        bool writing = endlessBlanks;
        // For up to 60 seconds, write blanks if asked and poll the child without blocking; a child
        // still alive at the deadline is the failure measured below.
        for (const long deadline = nowMs() + 60000; ended == 0 && nowMs() < deadline;) {
            // EAGAIN only means the pipe is full; any other error, EPIPE here since SIGPIPE is
            // ignored, means the reader has closed.
            if (writing && write(ends[1], blanks.data(), blanks.size()) < 0 && errno != EAGAIN)
                writing = false;  // the reader has gone
            ended = waitpid(pid, &status, WNOHANG);
            // Sleeps 10 ms between polls when there is nothing to write, so the loop does not
            // spin.
            if (ended == 0 && !writing)
                poll(nullptr, 0, 10);
        }
        // A child still running is killed and reaped so no process outlives the test; ended stays
        // 0 and the expectation below fails.
        if (ended == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        close(ends[1]);
        EXPECT_NE(ended, 0) << (endlessBlanks ? "blank lines" : "a writer that waits");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The expected count, 44, is the number of givens in the sample, as the blank-lines test
        // also expects.
        EXPECT_NE(readFile(out).find("accepted: 44 givens"), std::string::npos) << readFile(out);
    }
    signal(SIGPIPE, pipeWas);
}

TEST(Companion, CheckOfARefusedFifoDoesNotOpenItAgain)
{
    // A grid in a FIFO is refused as the stepper refuses it; the note that
    // it holds a grid would mean reading it again, and a FIFO whose writer
    // has gone would wait for ever.
    const std::string folder = scratchFolder("fifo");
    const std::string fifo = folder + "/data4_6.txt";
    // Opening a FIFO for reading blocks until a writer opens it, so the writer child below must
    // exist while check runs.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The writer opens the FIFO, which blocks until check opens it for reading, writes the grid
    // once and exits 0 only if the whole string went in.
    const pid_t writer = fork();
    if (writer == 0) {
        const int out = open(fifo.c_str(), O_WRONLY);
        const ssize_t n = write(out, knownGrid.data(), knownGrid.size());
        _exit(n == (ssize_t)knownGrid.size() ? 0 : 1);
    }
    // timeout 20 bounds the run if check were to wait on the FIFO again after its writer has left.
    const ProgramRun r = run({"timeout", "20", companion, "check"}, folder);
    int status = 0;
    // Reaps the writer so no zombie remains; its exit status is not checked.
    waitpid(writer, &status, 0);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("data4_6.txt:1:3: error: given 1 of 53: expected a number: the row"), std::string::npos)
        << r.err;
}

// Steps and solutions the stepper itself walks, keys piped in.
void stepperCounts(const std::string &folder, long *steps, long *solutions)
{
    int status = 0;
    // Counts are whole only if the stepper ends before the keys run out; each "step: " in the
    // transcript is one screen the stepper showed.
    const std::string transcript = transcriptOf(stepper, folder, std::string(20000, 'k'), &status);
    EXPECT_EQ(status, 0);
    *steps = occurrences(transcript, "step: ");
    *solutions = occurrences(transcript, "Solution:");
}

// check's steps, solutions and key presses must equal what the stepper's transcript shows for the
// same folder.
TEST(Companion, CheckCountsWhatTheStepperWalks)
{
    const struct {
        const char *name;
        std::string file;
    } cases[] = {
        {"the sample", samplePuzzleText()},
        {"a well-known puzzle, imported", fileOf(knownGrid)},
    };
    for (const auto &c : cases) {
        const std::string folder = puzzleFolder(c.file);
        const ProgramRun r = run({companion, "check"}, folder);
        ASSERT_EQ(r.status, 0) << c.name << r.err;
        long steps = 0, solutions = 0;
        stepperCounts(folder, &steps, &solutions);
        EXPECT_NE(r.out.find("steps: " + std::to_string(steps) + "\n"), std::string::npos) << c.name << r.out;
        EXPECT_NE(r.out.find("solutions: " + std::to_string(solutions) + "\n"), std::string::npos) << c.name;
        // Key presses are steps plus one: the sample's 383 steps take 384 presses, as the budget
        // test's complete case states.
        EXPECT_NE(r.out.find("key presses: " + std::to_string(steps + 1) + "\n"), std::string::npos) << c.name;
    }
    // The imported puzzle must report exactly one solution, whatever the loop above found.
    EXPECT_EQ(run({companion, "check"}, puzzleFolder(fileOf(knownGrid))).out.find("solutions: 1\n") != std::string::npos,
              true) << "a published puzzle has one solution";
}

TEST(Companion, CheckStopsCountingAtItsBudget)
{
    // "0\n" announces zero givens, an empty grid whose search runs past the budget, so the step
    // count is only a lower bound.
    const ProgramRun r = run({companion, "check"}, puzzleFolder("0\n"), "", {"SUDOKU_PUZZLE_STEP_BUDGET=5000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("steps: more than 5000"), std::string::npos) << r.out;
}

TEST(Companion, CheckSaysWhatTheBudgetLeavesUnknown)
{
    // The sample's 383 steps hold 5 solutions, at steps 84, 171, 187, 267 and
    // 353; the empty grid's fifth is at step 484 and its sixth at 510.
    const std::string sample = samplePuzzleText(), empty = "0\n";
    const struct {
        const std::string &puzzle;
        const char *budget;
        std::string said;  // the lines after the verdict
    } cases[] = {
        {sample, "1",
         "steps: more than 1 (counting stopped there)\nsolutions: 0 or more\nkey presses: more than 2\n"
         "dead ends: 0 or more\ndeepest: 0 or more\nsolutions at steps: none within the first 1 step\n"},
        {sample, "85",
         "steps: more than 85 (counting stopped there)\nsolutions: 1 or more\nkey presses: more than 86\n"
         "dead ends: 9 or more\ndeepest: 37\nsolutions at steps: 84 within the first 85 steps\n"},
        {sample, "382",
         "steps: more than 382 (counting stopped there)\nsolutions: 5 or more\nkey presses: more than 383\n"
         "dead ends: 46 or more\ndeepest: 37\nsolutions at steps: 84, 171, 187, 267, 353 within the first 382 steps\n"},
        {sample, "383",
         "steps: 383\nsolutions: 5\nkey presses: 384\ndead ends: 47\ndeepest: 37\n"
         "solutions at steps: 84, 171, 187, 267, 353\n"},
        {empty, "485",
         "steps: more than 485 (counting stopped there)\nsolutions: 5 or more\nkey presses: more than 486\n"
         "dead ends: 146 or more\ndeepest: 81\nsolutions at steps: 391, 415, 439, 458, 484 within the first 485 steps\n"},
        {empty, "511",
         "steps: more than 511 (counting stopped there)\nsolutions: 6 or more\nkey presses: more than 512\n"
         "dead ends: 148 or more\ndeepest: 81\nsolutions at steps: 391, 415, 439, 458, 484, and more\n"},
    };
    // At 383 the sample's whole search fits and every figure is exact; at 382 the same five
    // solutions show, but every figure carries "or more" and the list "within the first 382
    // steps".
    for (const auto &c : cases) {
        const ProgramRun r = run({companion, "check"}, puzzleFolder(c.puzzle), "",
                                 {std::string("SUDOKU_PUZZLE_STEP_BUDGET=") + c.budget});
        EXPECT_EQ(r.status, 0) << c.budget;
        // Everything after the "open cells" line is compared whole; 11 is the length of "open
        // cells\n".
        const size_t verdict = r.out.find("open cells\n");
        ASSERT_NE(verdict, std::string::npos) << r.out;
        EXPECT_EQ(r.out.substr(verdict + 11), c.said) << "budget " << c.budget;
    }
}

// What the open cells hold at a frame of the stepper, in list order.
std::vector<int> openDigits(const Frame &frame, const std::set<int> &givens)
{
    std::vector<int> digits;
    for (int cell = 0; cell < 81; ++cell) {
        // Givens are skipped, so the result lists only the open cells in row-major order; the
        // trace test assumes the search fills them in that order.
        if (givens.count(cell))
            continue;
        // Cell (r, c) is drawn at screen row 2 + 2r and column 6 + 4c: cell 10, at row 1 and
        // column 1, is read from board[4][10]. A blank there means 0.
        const char c = frame.board[2 + 2 * (cell / 9)][6 + 4 * (cell % 9)];
        digits.push_back(c == ' ' ? 0 : c - '0');
    }
    return digits;
}

// Each trace line's step number and depth must match the stepper's frame, and the digits placed so
// far must fill that frame's first open cells, with the rest blank.
TEST(Companion, TraceFollowsTheStepperStepForStep)
{
    const std::string small = readFile(SOURCE_DIR "/tests/fixtures/small/data4_6.txt");
    const std::string golden = readFile(SOURCE_DIR "/tests/fixtures/trace/data4_6.txt");
    for (const std::string &puzzle : {samplePuzzleText(), small, golden}) {
        const std::string folder = puzzleFolder(puzzle);
        int status = 0;
        const std::vector<Frame> frames = framesOf(transcriptOf(stepper, folder, std::string(1000, 'k'), &status));
        ASSERT_EQ(status, 0);
        const std::set<int> givens = givenCells(puzzle);
        const ProgramRun r = run({companion, "trace"}, folder);
        ASSERT_EQ(r.status, 0) << r.err;

        // Replays the trace: the digits at each depth, checked against each frame.
        std::vector<int> placed;      // digit at each depth of the current branch
        std::vector<size_t> depthOf;  // of each step so far
        std::istringstream lines(r.out);
        std::string line;
        size_t step = 0;
        // Groups: 1 the step, 2 the depth, 4 and 5 the cell's row and column, 6 a solution number,
        // 7 the rest of the line, which holds its items.
        const std::regex header("^step (\\d+): depth (\\d+)(, cell \\((\\d),(\\d)\\):|, solution (\\d+))(.*)$");
        std::string last;
        for (; std::getline(lines, line); ++step) {
            last = line;
            std::smatch m;
            ASSERT_TRUE(std::regex_match(line, m, header)) << line;
            ASSERT_EQ(std::stoul(m[1]), step) << line;
            ASSERT_LT(step, frames.size());
            ASSERT_EQ(frames[step].stepLine, "step: " + std::to_string(step));
            const size_t depth = std::stoul(m[2]);
            // The depth must equal the number of digits on the current branch as rebuilt from the
            // earlier lines.
            ASSERT_EQ(depth, placed.size()) << line;
            std::vector<int> expected = placed;
            // The expected board: placed digits in the first open cells, the remaining open cells
            // blank (0).
            expected.resize(openDigits(frames[step], givens).size(), 0);
            ASSERT_EQ(openDigits(frames[step], givens), expected) << line;
            // A solution's number must appear in the next frame's banner, right-aligned in four
            // characters: solution 2 gives "Solution:   2".
            if (m[6].matched && step + 1 < frames.size()) {
                EXPECT_EQ(frames[step + 1].banner, "Solution:" + std::string(4 - m[6].str().size(), ' ') + m[6].str())
                    << line;
            }
            // What follows, item by item: a placed digit fills the next depth;
            // going back to a step withdraws the digits from its depth on.
            depthOf.push_back(depth);
            const std::regex item("(\\d) placed|back to step (\\d+)");
            const std::string rest = m[7];
            for (auto it = std::sregex_iterator(rest.begin(), rest.end(), item); it != std::sregex_iterator(); ++it) {
                if ((*it)[1].matched)
                    placed.push_back(std::stoi((*it)[1]));
                else
                    placed.resize(depthOf.at(std::stoul((*it)[2])));
            }
        }
        // The trace must have exactly one line per stepper frame, and its last line must report
        // that count as "search complete".
        EXPECT_EQ(step, frames.size()) << "one line a step";
        EXPECT_NE(last.find("search complete: " + std::to_string(frames.size()) + " steps"), std::string::npos)
            << last;
    }
}

// The explanations word for word: which digit was refused, the clash's line
// (its row, column or box) and the cell holding the equal digit. The puzzle
// has clashes of all three kinds, off the diagonal, two solutions and a
// dead end.
TEST(Companion, TraceSaysWhatTheGoldenTraceSays)
{
    const std::string fixture = SOURCE_DIR "/tests/fixtures/trace/";
    const ProgramRun r = run({companion, "trace"}, puzzleFolder(readFile(fixture + "data4_6.txt")));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string golden = readFile(fixture + "trace.txt");
    ASSERT_FALSE(golden.empty());
    // The test expects firstDifference to find nothing between the output and the golden trace.
    EXPECT_EQ(firstDifference(r.out, golden), "") << "the trace, then the golden trace";
}

// A dead end is a step whose own cell admits no digit: all nine refused,
// nothing placed. A cell the search goes back to placed a digit before, so
// when it runs out it has "no digit left", never a dead end.
TEST(Companion, TraceCallsADeadEndOnlyACellThatAdmitsNoDigit)
{
    // Each line is split at "; back to step ": before it is the step's own cell, from it on the
    // cells the search goes back to.
    for (const std::string &puzzle : {samplePuzzleText(), readFile(SOURCE_DIR "/tests/fixtures/trace/data4_6.txt")}) {
        const ProgramRun r = run({companion, "trace"}, puzzleFolder(puzzle));
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream lines(r.out);
        int deadEnds = 0, outOfDigits = 0;
        for (std::string line; std::getline(lines, line);) {
            const size_t back = line.find("; back to step ");
            const std::string ownCell = line.substr(0, back);
            const std::string returns = back == std::string::npos ? "" : line.substr(back);
            if (ownCell.find("dead end") != std::string::npos) {
                ++deadEnds;
                // A dead end must name nine refusals and place no digit.
                EXPECT_EQ(occurrences(ownCell, " refused, "), 9) << line;
                EXPECT_EQ(ownCell.find(" placed"), std::string::npos) << line;
            }
            EXPECT_EQ(ownCell.find("no digit left"), std::string::npos) << line;
            EXPECT_EQ(returns.find("dead end"), std::string::npos) << line;
            // "no digit left" may follow "; " or ": " in the part after the split; both forms are
            // counted.
            outOfDigits += occurrences(returns, "; no digit left") + occurrences(returns, ": no digit left");
        }
        // Both counts must be above zero, so each puzzle exercises both kinds of ending and the
        // checks in the loop are not vacuous.
        EXPECT_GT(deadEnds, 0);
        EXPECT_GT(outOfDigits, 0);
    }
}

TEST(Companion, TraceStopsAtItsBudgetUnlessToldToGoFurther)
{
    const std::string golden = readFile(SOURCE_DIR "/tests/fixtures/trace/trace.txt");
    const std::vector<std::string> goldenLines = linesOf(golden);
    // Seventeen lines, one per step, so --steps 17 covers the whole search and gives the golden
    // trace unchanged, while 16 stops one short.
    ASSERT_EQ(goldenLines.size(), 17u);
    const std::string goldenPuzzle = readFile(SOURCE_DIR "/tests/fixtures/trace/data4_6.txt");
    const struct {
        const char *name;
        std::string puzzle;
        std::vector<std::string> options;
        const char *budget;  // the test hook's budget, standing for the budget of counting.h
        size_t stepsTraced;  // 0: the whole search
    } cases[] = {
        {"the budget", goldenPuzzle, {}, "10", 10},
        {"--steps", goldenPuzzle, {"--steps", "16"}, "1000", 16},
        {"--steps, the search's own size", goldenPuzzle, {"--steps", "17"}, "10", 0},
        {"--all", goldenPuzzle, {"--all"}, "10", 0},
        {"--steps, the last word wins", goldenPuzzle, {"--all", "--steps", "3"}, "10", 3},
        {"the endless search", "0\n", {}, "1000", 1000},
        {"the endless search, --steps", "0\n", {"--steps", "250", "data4_6.txt"}, "1000", 250},
    };
    for (const auto &c : cases) {
        // Through head: a trace that does not stop ends there rather than fill the disk.
        std::string command = "set -o pipefail; timeout 60 '" + companion + "' trace";
        for (const std::string &option : c.options)
            command += " " + option;
        const ProgramRun r = run({"bash", "-c", command + " | head -c 20000000"}, puzzleFolder(c.puzzle), "",
                                 {std::string("SUDOKU_PUZZLE_STEP_BUDGET=") + c.budget});
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        const std::vector<std::string> lines = linesOf(r.out);
        if (c.stepsTraced == 0) {
            EXPECT_EQ(r.out, golden) << c.name;
            continue;
        }
        // A cut trace has one line per traced step, then one closing line.
        ASSERT_EQ(lines.size(), c.stepsTraced + 1) << c.name << ": a line a step, and the closing line";
        int solutions = 0;
        for (size_t i = 0; i < c.stepsTraced; ++i) {
            ASSERT_EQ(lines[i].rfind("step " + std::to_string(i) + ": ", 0), 0u) << c.name << ": " << lines[i];
            // For the golden puzzle, every traced line must equal the golden trace's line at the
            // same step.
            if (i < goldenLines.size() && c.puzzle == goldenPuzzle) {
                EXPECT_EQ(lines[i], goldenLines[i]) << c.name;
            }
            // The bool adds 1 for each line naming a solution; the closing line's count and plural
            // come from it: 1 gives "1 solution", 0 gives "0 solutions".
            solutions += lines[i].find(", solution ") != std::string::npos;
        }
        EXPECT_EQ(lines.back(), "trace stopped at its budget, before step " + std::to_string(c.stepsTraced) + " (" +
                                    std::to_string(solutions) + " solution" + (solutions == 1 ? "" : "s") +
                                    " so far); the search goes on: --steps N or --all traces further")
            << c.name;
    }
}

TEST(Companion, TraceRefusesAStepCountItCannotRead)
{
    const std::string folder = puzzleFolder(samplePuzzleText());
    // The option lists cover a missing value, zero, a negative, an explicit plus sign, trailing
    // letters, a number too large, an empty value, and the puzzle file named twice.
    for (const std::vector<std::string> &options : std::vector<std::vector<std::string>>{
             {"--steps"}, {"--steps", "0"}, {"--steps", "-5"}, {"--steps", "+5"}, {"--steps", "5x"},
             {"--steps", "99999999999999999999"}, {"--steps", ""}, {"data4_6.txt", "data4_6.txt"}}) {
        std::vector<std::string> command = {companion, "trace"};
        command.insert(command.end(), options.begin(), options.end());
        const ProgramRun r = run(command, folder);
        // A label for the messages: the option with its value quoted, such as --steps '5x'.
        const std::string name = options.size() > 1 ? options[0] + " '" + options[1] + "'" : options[0];
        // Usage mistakes exit 2, apart from the 1 that check gives for a refused puzzle.
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(r.out, "") << name;
        EXPECT_EQ(r.err.rfind("sudoku-puzzle: trace: ", 0), 0u) << name << ": the problem named: " << r.err;
        EXPECT_NE(r.err.find("\nTry 'sudoku-puzzle trace --help'.\n"), std::string::npos) << name << ": " << r.err;
    }
}

// Dead ends, the deepest step and the steps of the solutions, read off the
// stepper's own frames: a step's depth is how many open cells it shows
// filled; a step that is not a solution and is followed by one no deeper
// placed nothing, a dead end.
TEST(Companion, CheckSaysWhereTheStepperMeetsDeadEndsAndSolutions)
{
    const std::string small = readFile(SOURCE_DIR "/tests/fixtures/small/data4_6.txt");
    for (const std::string &puzzle : {samplePuzzleText(), small}) {
        const std::string folder = puzzleFolder(puzzle);
        int status = 0;
        const std::vector<Frame> frames = framesOf(transcriptOf(stepper, folder, std::string(1000, 'k'), &status));
        ASSERT_EQ(status, 0);
        const std::set<int> givens = givenCells(puzzle);
        // The number of cells without a given; a frame with all of them filled is a solution.
        const size_t open = 81 - givens.size();
        std::vector<size_t> depths;
        for (const Frame &frame : frames) {
            const std::vector<int> digits = openDigits(frame, givens);
            // A frame's depth is its count of filled open cells.
            depths.push_back((size_t)std::count_if(digits.begin(), digits.end(), [](int d) { return d != 0; }));
        }
        size_t deadEnds = 0;
        std::vector<size_t> solutionSteps;
        // A frame that is not a solution and is not followed by a deeper one counts as a dead end;
        // so does a last frame that is not a solution. Depths 3, 4, 4 make the first step at depth
        // 4 a dead end.
        for (size_t i = 0; i < depths.size(); ++i) {
            if (depths[i] == open)
                solutionSteps.push_back(i);
            else if (i + 1 == depths.size() || depths[i + 1] <= depths[i])
                ++deadEnds;
        }
        std::string solutionsLine = "solutions at steps:";
        // At most five solution steps are listed; seven solutions would list five and then ", and
        // 2 more".
        for (size_t i = 0; i < solutionSteps.size() && i < 5; ++i)
            solutionsLine += (i == 0 ? " " : ", ") + std::to_string(solutionSteps[i]);
        if (solutionSteps.size() > 5)
            solutionsLine += ", and " + std::to_string(solutionSteps.size() - 5) + " more";
        const ProgramRun r = run({companion, "check"}, folder);
        ASSERT_EQ(r.status, 0) << r.err;
        // Each figure is searched for as a whole line, with a newline on both sides, so "dead
        // ends: 4" cannot match "dead ends: 47".
        EXPECT_NE(r.out.find("\ndead ends: " + std::to_string(deadEnds) + "\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\ndeepest: " + std::to_string(*std::max_element(depths.begin(), depths.end())) + "\n"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("\n" + solutionsLine + "\n"), std::string::npos) << solutionsLine << "\n" << r.out;
    }
}

TEST(Companion, TraceStopsQuietlyWhenThePipeCloses)
{
    // The empty grid never ends; head takes what it wants and goes.
    const std::string folder = puzzleFolder("0\n");
    // With pipefail the status is 0 only if the companion itself exits 0 after head leaves;
    // timeout ending it after 20 seconds would fail the case.
    const ProgramRun r = run({"bash", "-c", "set -o pipefail; timeout 20 '" + companion + "' trace | head -n 3"}, folder);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(occurrences(r.out, "\n"), 3);
    EXPECT_EQ(r.err.find("standard output"), std::string::npos) << "nothing said of the closed pipe: " << r.err;
}

// A puzzle file drawn at random: valid, one change away from valid, or noise.
std::string generatedFile(std::mt19937 &random)
{
    // pick(n) draws an int from 0 to n - 1.
    const auto pick = [&](int n) { return (int)(random() % (unsigned)n); };
    // One file in five is noise: a count from 1 to 40, then up to 119 characters drawn from the
    // alphabet.
    if (pick(5) == 0) {  // noise from the file format's own alphabet
        const std::string alphabet = "0123456789,,,   \n-+x;";
        std::string noise = std::to_string(pick(40) + 1) + "\n";
        for (int i = pick(120); i > 0; --i)
            noise += alphabet[(size_t)pick((int)alphabet.size())];
        return noise;
    }
    // Givens from a solved grid with its digits renamed, in a shuffled order.
    int rename[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Renaming digits by a permutation keeps every row, column and box of the solved grid free of
    // repeats.
    std::shuffle(rename, rename + 9, random);
    std::vector<std::array<int, 3>> triples;
    // Each cell becomes a given with chance 45 in 100.
    for (int cell = 0; cell < 81; ++cell)
        if (pick(100) < 45)
            triples.push_back({cell / 9, cell % 9, rename[solvedDigit(cell / 9, cell % 9) - 1]});
    std::shuffle(triples.begin(), triples.end(), random);
    int count = (int)triples.size();
    std::string blank = pick(2) ? " " : "";
    std::string comma = ",", separator = pick(2) ? "\n" : " ";
    // Twelve outcomes: cases 0 to 8 make one change each, and the other three leave the file as
    // drawn.
    switch (pick(12)) {  // one change, or none
    // Moves the first given into the second given's row, with the second's digit, or with 8 where
    // that digit is 9.
    case 0: triples[0][2] = triples[1][2] == 9 ? 8 : triples[1][2], triples[0][0] = triples[1][0]; break;
    // Repeats the first given and raises the count to match.
    case 1: triples.push_back(triples[0]), ++count; break;
    // The count announces one given more than are written.
    case 2: ++count; break;
    // The count becomes -1, 0 or 1.
    case 3: count = pick(3) - 1; break;
    // A value of 0 or 12 in the first given.
    case 4: triples[0][2] = pick(2) ? 0 : 12; break;
    // A row of 9 in the first given.
    case 5: triples[0][0] = 9; break;
    case 6: comma = " ,"; break;
    case 7: separator = ",\n"; break;
    case 8: triples[0][2] = -3; break;
    default: break;
    }
    std::string text = std::to_string(count) + "\n";
    for (const auto &t : triples)
        text += std::to_string(t[0]) + comma + blank + std::to_string(t[1]) + comma + blank + std::to_string(t[2]) +
                separator;
    if (pick(4) == 0)
        text += "trailing words\n";
    // One file in six turns each "\n" into "\r\n".
    return pick(6) == 0 ? std::regex_replace(text, std::regex("\n"), "\r\n") : text;
}

TEST(Companion, CheckAndTheStepperAgreeOnGeneratedFiles)
{
    // A fixed seed draws the same 300 files on each run, so a failing file index can be
    // reproduced.
    std::mt19937 random(20261212);
    int accepted = 0;
    const int files = 300;
    for (int i = 0; i < files; ++i) {
        const std::string file = generatedFile(random);
        const std::string folder = puzzleFolder(file);
        // The budget keeps check's counting short; only its exit status is compared.
        const ProgramRun check = run({companion, "check"}, folder, "", {"SUDOKU_PUZZLE_STEP_BUDGET=100"});
        // Keys at their end at once: a stepper that accepts the file shows step 0, then ends.
        const ProgramRun stepperRun = run({stepper}, folder, "");
        // The stepper accepted the file only if its output begins with "step: 0".
        const bool stepperAccepts = stepperRun.out.rfind("step: 0", 0) == 0;
        ASSERT_EQ(check.status, stepperAccepts ? 0 : 1) << "file " << i << ":\n" << file << check.err;
        accepted += stepperAccepts;
        removeTree(folder);
    }
    // With 300 files, between 61 and 239 must be accepted, so agreement is measured on both
    // verdicts.
    EXPECT_GT(accepted, files / 5) << "a fair share of valid files";
    EXPECT_LT(accepted, files * 4 / 5) << "a fair share of refused ones";
}

}  // namespace
