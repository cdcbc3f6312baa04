// The Windows executable under Wine, in a terminal, against what the POSIX
// build puts on screen for the same puzzle.

#include "process.h"
#include "puzzles.h"
#include "screens.h"
#include "scratch.h"
#include "terminal.h"
#include "text.h"
#include "wine_prefix.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string posixProgram = STEPPER_BINARY;
const std::string windowsProgram = STEPPER_WINDOWS_EXE;
const int rows = 25;
const int columns = 80;
const int firstStartMs = 180000;  // Wine's first start in a new prefix takes a while
const int stepMs = 20000;

Terminal *underWine(const std::string &folder)
{
    return new Terminal({"wine", windowsProgram}, wineEnvironment(winePrefix()), folder, rows, columns);
}

// Wine's console shows black backgrounds as the terminal's own.
bool isBrightGreen(const VTermScreenCell &cell)
{
    return VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx == 10 &&
           (VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) || (VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == 0));
}

bool isNotBrightGreen(const VTermScreenCell &cell)
{
    return !isBrightGreen(cell);
}

TEST(Wine, EveryStepAsThePosixBuildShowsIt)
{
    const SampleRun s = sampleRun(posixProgram);
    ASSERT_EQ(s.pipedStatus, 0);

    std::unique_ptr<Terminal> t(underWine(s.folder));
    ASSERT_NO_FATAL_FAILURE(expectEveryFrame(*t, s, rows, isBrightGreen, isNotBrightGreen, firstStartMs, stepMs));
    t->send("k");
    ASSERT_TRUE(t->waitForExit(stepMs));
    EXPECT_TRUE(exitedWith(*t, 0));
}

TEST(Wine, EscapeEndsTheSearchWithStatusOne)
{
    const std::string folder = puzzleFolder(samplePuzzleText());
    std::unique_ptr<Terminal> t(underWine(folder));
    ASSERT_TRUE(waitForStep(*t, "step: 0", firstStartMs));
    t->send("k");
    ASSERT_TRUE(waitForStep(*t, "step: 1", stepMs));
    // Wine's console passes Escape on only when two arrive together.
    EXPECT_TRUE(endsByEscape(*t, "\x1b\x1b", stepMs));
    EXPECT_EQ(t->row(1), "step: 1");
}

TEST(Wine, LoadingFailuresWithStatusOne)
{
    for (const RefusedPuzzle &c : refusedPuzzles) {
        std::unique_ptr<Terminal> t(underWine(folderFor(c)));
        EXPECT_TRUE(endsWithMessage(*t, c.message, firstStartMs)) << c.name;
    }
}

// watch's screen: the stepper's frame in columns 1 to 41, the page beside
// the board from column 44; trailing blanks removed.
std::string framePart(const Terminal &t, int row)
{
    std::string part = t.row(row).substr(0, 41);
    return part.erase(part.find_last_not_of(' ') + 1);
}

std::string pagePart(const Terminal &t, int row)
{
    const std::string line = t.row(row);
    return line.size() > 43 ? line.substr(43) : "";
}

// The first solution step from a step on.
size_t firstSolutionFrom(const SampleRun &s, size_t step)
{
    while (s.frames[step].ownBanner.empty())
        ++step;
    return step;
}

// watch in the Windows console: the stepper's frames as the POSIX build
// draws them, the solution's banner on its own step, the status line, and
// the keys read through _getch.
TEST(Wine, WatchGoesBackAndJumpsAsOnLinux)
{
    const SampleRun s = sampleRun(posixProgram);
    ASSERT_EQ(s.pipedStatus, 0);
    const size_t firstSolutionAfter250 = firstSolutionFrom(s, 250);
    std::unique_ptr<Terminal> t(
        new Terminal({"wine", COMPANION_WINDOWS_EXE, "watch"}, wineEnvironment(winePrefix()), s.folder, rows, columns));
    const struct {
        const char *name;
        const char *keys;
        size_t step;
    } keys[] = {
        {"start", "", 0},
        {"Right", "\x1b[C", 1},
        {"Left", "\x1b[D", 0},
        {"g", "g250\r", 250},
        {"n", "n", firstSolutionAfter250},
    };
    for (const auto &k : keys) {
        t->send(k.keys);
        const Frame &frame = s.frames[k.step];
        const std::string status = "step " + std::to_string(k.step) + " of " + std::to_string(s.frames.size()) + ",";
        ASSERT_TRUE(t->waitUntil(
            [&] {
                return framePart(*t, 1) == frame.stepLine && t->cursorAt(22, 1) && t->echoOff() &&
                       pagePart(*t, 1).rfind(status, 0) == 0;
            },
            k.step == 0 && k.keys[0] == '\0' ? firstStartMs : stepMs))
            << k.name << "; the screen:" << screenText(*t);
        for (int r = 0; r < 20; ++r)
            EXPECT_EQ(framePart(*t, 2 + r), frame.board[r]) << k.name << ", row " << 2 + r;
        EXPECT_EQ(t->row(22), "") << k.name;
        EXPECT_EQ(t->row(23), frame.ownBanner) << k.name;
        expectColours(*t, s.givens, rows, isBrightGreen, isNotBrightGreen, k.name);
    }
    t->send("q");
    ASSERT_TRUE(t->waitForExit(stepMs));
    EXPECT_TRUE(exitedWith(*t, 0));
}

// Board cells whose background has this colour index.
int cellsWithBackground(const Terminal &t, int colour)
{
    int count = 0;
    for (int cell = 0; cell < 81; ++cell) {
        const VTermScreenCell got = t.cell(4 + 2 * (cell / 9), 7 + 4 * (cell % 9));
        count += VTERM_COLOR_IS_INDEXED(&got.bg) && got.bg.indexed.idx == colour;
    }
    return count;
}

// watch opened at a step, D back to the dead end before it, and the marks
// on and off, in the Windows console's colours.
TEST(Wine, WatchOpensAtAStepGoesBackToADeadEndAndMarksIt)
{
    const SampleRun s = sampleRun(posixProgram);
    ASSERT_EQ(s.pipedStatus, 0);
    // The dead end before step 250: a step that is no solution and whose next
    // step goes no deeper.
    const auto depth = [&](const Frame &f) {
        int filled = 0;
        for (int cell = 0; cell < 81; ++cell) {
            const char digit = f.board[2 + 2 * (cell / 9)][6 + 4 * (cell % 9)];
            filled += s.givens.count(cell) == 0 && digit >= '1' && digit <= '9';
        }
        return filled;
    };
    size_t deadEnd = 249;
    while (!s.frames[deadEnd].ownBanner.empty() || depth(s.frames[deadEnd + 1]) > depth(s.frames[deadEnd]))
        --deadEnd;
    std::unique_ptr<Terminal> t(new Terminal({"wine", COMPANION_WINDOWS_EXE, "watch", "--step", "250"},
                                             wineEnvironment(winePrefix()), s.folder, rows, columns));
    const auto shows = [&](size_t step) {
        const Frame &frame = s.frames[step];
        for (int r = 0; r < 20; ++r)
            if (framePart(*t, 2 + r) != frame.board[r])
                return false;
        return framePart(*t, 1) == frame.stepLine && t->cursorAt(22, 1) && t->echoOff() &&
               pagePart(*t, 1).rfind("step " + std::to_string(step) + " of ", 0) == 0;
    };
    ASSERT_TRUE(t->waitUntil([&] { return shows(250); }, firstStartMs)) << "the screen:" << screenText(*t);
    t->send("D");
    ASSERT_TRUE(t->waitUntil([&] { return shows(deadEnd); }, stepMs)) << "the screen:" << screenText(*t);
    expectColours(*t, s.givens, rows, isBrightGreen, isNotBrightGreen, "the dead end, no marks");
    t->send("m");
    // The empty cell of the dead end in bright yellow, what refuses its digits in red.
    EXPECT_TRUE(t->waitUntil([&] { return cellsWithBackground(*t, 11) == 1 && cellsWithBackground(*t, 1) > 0; },
                             stepMs))
        << "the screen:" << screenText(*t);
    t->send("m");
    EXPECT_TRUE(t->waitUntil([&] { return cellsWithBackground(*t, 11) == 0 && cellsWithBackground(*t, 1) == 0; },
                             stepMs));
    ASSERT_TRUE(t->waitUntil([&] { return shows(deadEnd); }, stepMs)) << "the screen:" << screenText(*t);
    expectColours(*t, s.givens, rows, isBrightGreen, isNotBrightGreen, "marks off again");
    t->send("q");
    ASSERT_TRUE(t->waitForExit(stepMs));
    EXPECT_TRUE(exitedWith(*t, 0));
}

// Ctrl-C in the Windows console: the cursor goes below watch's text before
// the process ends, so what follows starts on a line of its own.
TEST(Wine, WatchLeavesTheCursorBelowItsTextOnCtrlC)
{
    const SampleRun s = sampleRun(posixProgram);
    ASSERT_EQ(s.pipedStatus, 0);
    const size_t solution = firstSolutionFrom(s, 0);
    std::unique_ptr<Terminal> t(new Terminal({"wine", COMPANION_WINDOWS_EXE, "watch"}, wineEnvironment(winePrefix()),
                                             s.folder, 24, columns));
    ASSERT_TRUE(t->waitUntil([&] { return framePart(*t, 1) == "step: 0" && t->echoOff(); }, firstStartMs));
    t->send("n");  // the banner on row 23, watch's last row of text
    const std::string status = "step " + std::to_string(solution) + " of " + std::to_string(s.frames.size()) + ",";
    ASSERT_TRUE(t->waitUntil(
        [&] {
            return framePart(*t, 1) == s.frames[solution].stepLine && t->row(23) == "Solution:   1" &&
                   pagePart(*t, 1) == status && t->cursorAt(22, 1);
        },
        stepMs))
        << "the screen:" << screenText(*t);
    t->send("\x03");
    ASSERT_TRUE(t->waitForExit(stepMs));
    EXPECT_TRUE(t->cursorAt(24, 1)) << "row " << t->cursor().row + 1 << ", column " << t->cursor().col + 1;
    EXPECT_EQ(t->row(23), "Solution:   1");
}

// Ctrl-C while playing as fast as the console takes: the frame being drawn
// is cut short, and nothing of it follows the cursor below watch's text.
TEST(Wine, WatchLeavesTheCursorBelowItsTextOnCtrlCWhilePlaying)
{
    const std::string folder = puzzleFolder(samplePuzzleText());
    std::unique_ptr<Terminal> t(new Terminal({"wine", COMPANION_WINDOWS_EXE, "watch"}, wineEnvironment(winePrefix()),
                                             folder, 24, columns));
    ASSERT_TRUE(t->waitUntil([&] { return framePart(*t, 1) == "step: 0" && t->echoOff(); }, firstStartMs));
    t->send("++++++++ ");
    ASSERT_TRUE(t->waitUntil([&] { return pagePart(*t, 5) == "playing at the terminal's pace"; }, stepMs))
        << "the screen:" << screenText(*t);
    const std::string playing = framePart(*t, 1);
    ASSERT_TRUE(t->waitUntil([&] { return framePart(*t, 1) != playing; }, stepMs)) << "frame after frame";
    t->send("\x03");
    ASSERT_TRUE(t->waitForExit(stepMs));
    // Below the board (row 22), or below a solution's banner (row 24).
    const VTermPos at = t->cursor();
    EXPECT_EQ(at.col, 0) << "row " << at.row + 1 << "; the screen:" << screenText(*t);
    EXPECT_TRUE(at.row + 1 == 22 || (at.row + 1 == 24 && t->row(23).rfind("Solution:", 0) == 0))
        << "row " << at.row + 1 << "; the screen:" << screenText(*t);
    for (int row = at.row + 1; row <= 24; ++row)
        EXPECT_EQ(t->row(row), "") << "row " << row;
}

TEST(Wine, CompanionChecksAsOnLinux)
{
    // The companion's Windows build, on a puzzle it accepts and on one it
    // refuses: the same verdict, the same words, the same status.
    for (const std::string &puzzle : {samplePuzzleText(), std::string("2\n0,0,5\n0,8,5\n")}) {
        const std::string folder = puzzleFolder(puzzle);
        const ProgramRun onLinux = run({COMPANION_BINARY, "check"}, folder);
        const ProgramRun underWine = run({"wine", COMPANION_WINDOWS_EXE, "check"}, folder, "", wineEnvironment(winePrefix()));
        EXPECT_EQ(underWine.status, onLinux.status) << puzzle;
        EXPECT_EQ(withoutCarriageReturns(underWine.out), onLinux.out) << puzzle;
        EXPECT_EQ(withoutWineNotes(underWine.err), onLinux.err) << "Wine's own notes aside; " << puzzle;
    }
}

// A grid of 81 characters, '.' for an open cell, as the stepper's puzzle file.
std::string puzzleFileOfGrid(const std::string &grid)
{
    Board board = {};
    for (int cell = 0; cell < 81; ++cell)
        board[cell / 9][cell % 9] = grid[cell] == '.' ? 0 : grid[cell] - '0';
    return puzzleFileOf(board);
}

TEST(Wine, CompanionCountsAsOnLinux)
{
    // The 32-bit Windows build's count against the Linux build's: a search of
    // 11,934,862 steps to its end, the empty grid's cut at the whole budget,
    // and surveys of a collection on one worker and on several, the rows the
    // same whatever the number of workers.
    const std::string longSearch = ".2.....8.4.6...1...89....562.4......5.7.....48..2......4..........9123..9...4....";
    const std::string small = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
    const std::string folder = scratchFolder("counts");
    std::ofstream(folder + "/long.txt", std::ios::binary) << puzzleFileOfGrid(longSearch);
    std::ofstream(folder + "/empty.txt", std::ios::binary) << "0\n";
    std::string collection;
    for (int i = 0; i < 24; ++i) {
        std::string grid = i % 3 == 0 ? longSearch : i % 3 == 1 ? small : std::string(81, '.');
        if (i % 3 == 1)
            grid[80 - i] = '.';  // searches of other lengths
        if (i == 10)
            grid[0] = grid[1] = '5';  // a clash: refused in its turn
        collection += grid + "\n";
    }
    std::ofstream(folder + "/collection.txt", std::ios::binary) << collection;
    const std::vector<std::string> underBudget = {"SUDOKU_PUZZLE_STEP_BUDGET=12000000"};
    const struct {
        std::vector<std::string> words;
        std::vector<std::string> environment;
        const char *firstLine;  // of the Linux build's output, to show the case counts what it is for
    } cases[] = {
        {{"check", "long.txt"}, {}, "long.txt: accepted: 23 givens, 58 open cells"},
        {{"check", "empty.txt"}, {}, "empty.txt: accepted: 0 givens, 81 open cells"},
        {{"survey", "--csv", "-j", "1", "collection.txt"}, underBudget, "number,givens,steps"},
        {{"survey", "--csv", "-j", "3", "collection.txt"}, underBudget, "number,givens,steps"},
        {{"survey", "--sort", "steps", "--jobs", "2", "collection.txt"}, underBudget, "number  givens"},
    };
    const ProgramRun oneWorker = run({COMPANION_BINARY, "survey", "--csv", "-j", "1", "collection.txt"}, folder, "",
                                     underBudget);
    for (const auto &c : cases) {
        std::vector<std::string> posix = {COMPANION_BINARY}, windows = {"wine", COMPANION_WINDOWS_EXE};
        posix.insert(posix.end(), c.words.begin(), c.words.end());
        windows.insert(windows.end(), c.words.begin(), c.words.end());
        std::vector<std::string> wineSettings = wineEnvironment(winePrefix());
        wineSettings.insert(wineSettings.end(), c.environment.begin(), c.environment.end());
        const ProgramRun onLinux = run(posix, folder, "", c.environment);
        const ProgramRun underWine = run(windows, folder, "", wineSettings);
        const std::string name = c.words[0] + " " + c.words.back();
        EXPECT_EQ(onLinux.out.rfind(c.firstLine, 0), 0u) << name << ":\n" << onLinux.out;
        EXPECT_EQ(underWine.status, onLinux.status) << name;
        EXPECT_EQ(firstDifference(withoutCarriageReturns(underWine.out), onLinux.out), "") << name;
        EXPECT_EQ(withoutWineNotes(underWine.err), onLinux.err) << "Wine's own notes aside; " << name;
        if (c.words[0] == "survey" && c.words[1] == "--csv") {
            EXPECT_EQ(firstDifference(withoutCarriageReturns(underWine.out), oneWorker.out), "")
                << name << ": as one worker says it";
        }
    }
    EXPECT_NE(oneWorker.out.find("\n1,23,11934862,64994,11934863,"), std::string::npos) << oneWorker.out;
    EXPECT_NE(oneWorker.out.find("\n3,0,>12000000,"), std::string::npos) << oneWorker.out;
    EXPECT_NE(oneWorker.out.find("\n11,,,,,,\n"), std::string::npos) << oneWorker.out;
    removeTree(folder);
}

TEST(Wine, CompanionImportsAsOnLinux)
{
    // Text as Windows PowerShell 5.1 saves it (UTF-16 with a byte order mark,
    // CR LF), read from a file and from standard input, and a drawing picked
    // from a collection: the same puzzle file (with the line ends of its
    // system), the same words on standard error.
    std::string powershell = "\xff\xfe";
    for (const char c : std::string("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79\r\n"))
        powershell += std::string{c, '\0'};
    const std::string fixtures = SOURCE_DIR "/tests/fixtures/import/";
    const struct {
        const char *name;
        std::vector<std::string> words;
        std::string input;
    } cases[] = {
        {"a UTF-16 file", {"import", "grid.txt", "-o", "data4_6.txt"}, ""},
        {"UTF-16 on standard input", {"import", "-o", "data4_6.txt"}, powershell},
        {"a drawing of a collection", {"import", "blocks.txt", "--number", "3", "-o", "data4_6.txt"}, ""},
        {"a refusal", {"import", "ragged.txt", "-o", "data4_6.txt"}, ""},
    };
    for (const auto &c : cases) {
        std::string files[2];
        ProgramRun runs[2];
        for (int windows = 0; windows < 2; ++windows) {
            const std::string folder = puzzleFolder("old\n");
            std::ofstream(folder + "/grid.txt", std::ios::binary) << powershell;
            std::ofstream(folder + "/blocks.txt", std::ios::binary) << readFile(fixtures + "nine-line-blocks.txt");
            std::ofstream(folder + "/ragged.txt", std::ios::binary) << readFile(fixtures + "ragged.txt");
            std::vector<std::string> command = {COMPANION_BINARY};
            if (windows)
                command = {"wine", COMPANION_WINDOWS_EXE};
            command.insert(command.end(), c.words.begin(), c.words.end());
            runs[windows] = run(command, folder, c.input, windows ? wineEnvironment(winePrefix()) : std::vector<std::string>{});
            files[windows] = readFile(folder + "/data4_6.txt");
        }
        EXPECT_EQ(runs[1].status, runs[0].status) << c.name;
        EXPECT_EQ(withoutCarriageReturns(files[1]), files[0]) << c.name;
        EXPECT_EQ(files[1].find('\r') != std::string::npos, runs[0].status == 0) << c.name << ": CR LF when written";
        EXPECT_EQ(withoutWineNotes(runs[1].err), runs[0].err) << c.name;
    }
}

}  // namespace
