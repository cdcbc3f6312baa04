// sudoku-puzzle watch as a person meets it, in a terminal read back through
// libvterm, against the stepper's own frames: each key of its table, the
// solution banners, play, jumps on the large benchmark puzzle and on a
// search stopped at the budget, the refusals, small windows, stops and
// continues, and the terminal as it was found on the way out.

#include "process.h"
#include "scratch.h"
#include "screens.h"
#include "shell.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <ctype.h>
#include <fcntl.h>
#include <memory>
#include <regex>
#include <signal.h>
#include <sstream>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The stepper takes one key per step on standard input and draws each step as a frame. searchOf
// and stepperFrame feed it 'k' bytes and parse its frames, and watch's screen is checked against
// them.
const std::string stepper = STEPPER_BINARY;
// Run here with the subcommands watch and check. Watch is run under a Terminal; check is run
// plainly, and its output gives the count of steps and the diagnostics a refusal must repeat.
const std::string companion = COMPANION_BINARY;

// The stepper's run of a puzzle, and the steps that stand out in it.
struct Search {
    // The puzzle's folder, used as the working folder of every program run against this search.
    std::string folder;
    // Cell indices 0 to 80, row-major, of the puzzle's own digits. depthOf leaves them out, and
    // expectColours picks out their colours.
    std::set<int> givens;
    std::vector<Frame> frames;
    // Frame indices, pushed in index order, so they stay sorted. The key table's n and N steps
    // rely on that order.
    std::vector<size_t> solutions;  // the solution steps
    // Sorted in the same way, which the upper_bound and lower_bound calls in the key test need.
    std::vector<size_t> deadEnds;   // the steps whose cell admits no digit
};

// Open cells that show a digit: the depth of the step.
int depthOf(const Frame &frame, const std::set<int> &givens)
{
    // Counts the open cells that hold a digit: the cells of the givens never count.
    int depth = 0;
    for (int cell = 0; cell < 81; ++cell) {
        // Cell n sits in board row 2 + 2 * (n / 9), column 6 + 4 * (n % 9). For example, cell 10
        // (row 1, column 1 of the grid) is read from board[4][10].
        const char digit = frame.board[2 + 2 * (cell / 9)][6 + 4 * (cell % 9)];
        // The bool adds 0 or 1; a blank or any other character adds nothing.
        depth += givens.count(cell) == 0 && digit >= '1' && digit <= '9';
    }
    return depth;
}

Search searchOf(const std::string &puzzle)
{
    Search s;
    s.folder = puzzleFolder(puzzle);
    s.givens = givenCells(puzzle);
    int status = -1;
    // 100000 'k' keys are far more than the sample search takes. A status of 0 shows the stepper
    // reached its end before its keys ran out.
    s.frames = framesOf(transcriptOf(stepper, s.folder, std::string(100000, 'k'), &status));
    EXPECT_EQ(status, 0) << "keys to spare";
    for (size_t i = 0; i < s.frames.size(); ++i) {
        // Only solution steps carry a banner, and a banner makes a step a solution before the
        // dead-end test is tried, so a solution is never also counted as a dead end.
        const bool solution = !s.frames[i].ownBanner.empty();
        // In the else branch, the final frame always counts as a dead end unless it is a solution.
        // Any other step counts when the next step is no deeper: for example, depth 5 followed by
        // depth 5 or 4.
        if (solution)
            s.solutions.push_back(i);
        // A step whose cell admits no digit goes no deeper.
        else if (i + 1 == s.frames.size() || depthOf(s.frames[i + 1], s.givens) <= depthOf(s.frames[i], s.givens))
            s.deadEnds.push_back(i);
    }
    return s;
}

// The stepper's frame of one step of a long search: its run with keys up to
// that step, its output's tail read.
Frame stepperFrame(const std::string &folder, int64_t step)
{
    // head -c N /dev/zero piped through tr gives exactly N 'k' keys, so the stepper stops at step
    // N. For example, step 85000 sends 85000 keys. tail -c 4000 keeps only the end of a long run,
    // and the last frame in it is the frame of step N.
    const std::string command = "cd '" + folder + "' && head -c " + std::to_string(step) +
                                " /dev/zero | tr '\\0' k | '" + stepper + "' | tail -c 4000 > tail";
    // This catches only a shell that could not be started; the pipeline's own status is not looked
    // at. A short tail shows up as a failure on the next line instead.
    EXPECT_NE(system(command.c_str()), -1);
    const std::vector<Frame> frames = framesOf(readFile(folder + "/tail"));
    EXPECT_FALSE(frames.empty());
    // An empty Frame matches no screen, so the caller's wait fails with the screen in its message
    // rather than reading past the end of an empty vector.
    return frames.empty() ? Frame() : frames.back();
}

// 30 rows by default, so watch's words can also stand below the stepper's 24 rows.
// textUnderTheBoard reads those extra rows.
std::unique_ptr<Terminal> watch(const std::string &folder, const std::vector<std::string> &words = {},
                                const std::vector<std::string> &environment = {}, int rows = 30, int columns = 80,
                                const std::function<void()> &beforeExec = nullptr)
{
    // Extra words follow the subcommand, as in {"--step", "250"}.
    std::vector<std::string> command = {companion, "watch"};
    command.insert(command.end(), words.begin(), words.end());
    // beforeExec runs before the program starts, to change its standard streams or the terminal's
    // flags.
    return std::unique_ptr<Terminal>(new Terminal(command, environment, folder, rows, columns, beforeExec));
}

// The columns of a row that the stepper's frame owns, and those of the page
// beside the board, trailing blanks removed.
std::string framePart(const Terminal &t, int row)
{
    // The frame's 41 columns. A shorter row comes back whole, since substr stops at the row's end.
    return t.row(row).substr(0, 41);
}

std::string pagePart(const Terminal &t, int row)
{
    const std::string line = t.row(row);
    // Column 44 on, past a two-column gap. A row of 43 characters or fewer has no page part and
    // gives "".
    return line.size() > 43 ? line.substr(43) : "";
}

std::string trimmed(std::string text)
{
    // On an all-blank or empty text, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased and "" comes back.
    return text.erase(text.find_last_not_of(' ') + 1);
}

// Rows 1 to 21, columns 1 to 41 show the step as the stepper draws it, row
// 23 the banner of a solution step on its own frame, and the status beside
// the board says which step.
bool showsWatchStep(const Terminal &t, const Frame &frame, int64_t step)
{
    // The step line must match both the stepper's frame and the step asked for, with the cursor
    // parked at row 22, column 1 and the echo still off, which shows raw mode is still in force.
    if (trimmed(framePart(t, 1)) != frame.stepLine || frame.stepLine != "step: " + std::to_string(step) ||
        !t.cursorAt(22, 1) || !t.echoOff())
        return false;
    // Board row r of the frame is on terminal row 2 + r, rows 2 to 21.
    for (int r = 0; r < 20; ++r)
        if (trimmed(framePart(t, 2 + r)) != frame.board[r])
            return false;
    // Row 22 stays blank. Row 23 equals the banner, which is empty on any step that is not a
    // solution. The page's first row starts with "step N of ", which ties the status to the same
    // step.
    return t.row(22).empty() && t.row(23) == frame.ownBanner &&
           pagePart(t, 1).rfind("step " + std::to_string(step) + " of ", 0) == 0;
}

::testing::AssertionResult waitForWatchStep(Terminal &t, const Frame &frame, int64_t step, int timeoutMs = 10000)
{
    // Polls the screen until it matches or timeoutMs passes. On a failure the whole screen goes
    // into the message.
    if (t.waitUntil([&] { return showsWatchStep(t, frame, step); }, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not step " << step << "; the screen:" << screenText(t);
}

// The status and the words beside the board, and below the stepper's rows in
// a taller window, as one line.
std::string textUnderTheBoard(const Terminal &t)
{
    int rows, columns;
    // The window's height in rows; the width is not used here.
    vterm_get_size(t.vt, &rows, &columns);
    std::string text;
    for (int row = 1; row <= 21; ++row)
        text += pagePart(t, row) + " ";
    // Rows 22 to 24 are skipped: they hold the stepper's cursor row and banner. In a 24-row window
    // this loop does not run.
    for (int row = 25; row <= rows; ++row)
        text += t.row(row) + " ";
    return text;
}

bool textShows(const Terminal &t, const std::string &words)
{
    return textUnderTheBoard(t).find(words) != std::string::npos;
}

// The steps of the frames drawn in output since `from`, in order.
std::vector<int64_t> stepsDrawn(const std::string &output, size_t from)
{
    std::vector<int64_t> steps;
    // Every frame drawn starts by moving the cursor home and writing its step line. Matching the
    // raw output, rather than the screen, counts frames that were later drawn over as well.
    const std::regex stepLine("\x1b\\[1;1Hstep: (\\d+)");
    // from is a byte offset, for example output.size() taken just before a key, so only frames
    // after that key are counted.
    for (auto it = std::sregex_iterator(output.begin() + (long)from, output.end(), stepLine);
         it != std::sregex_iterator(); ++it)
        steps.push_back(std::stoll((*it)[1]));
    return steps;
}

// The number on the step line; -1 when row 1 holds none.
int64_t stepShown(const Terminal &t)
{
    const std::string line = t.row(1);
    // rfind with position 0 is a prefix test. stoll reads the digits after "step: " and stops at
    // the first non-digit.
    return line.rfind("step: ", 0) == 0 ? std::stoll(line.substr(6)) : -1;
}

bool quitsAsFound(Terminal &t, const std::string &key = "q")
{
    t.send(key);
    // A quit passes only if the program exits with status 0, the terminal modes are as they were
    // before it started, and the pen is back to its defaults.
    return t.waitForExit() && exitedWith(t, 0) && t.modesAsFound() && t.penIsDefault();
}

TEST(Watch, EachKeyShowsTheStepTheStepperShows)
{
    const Search s = searchOf(samplePuzzleText());
    // s1, s2 and the N key below need at least two solutions, and the last n in the sample run
    // needs a third.
    ASSERT_GE(s.solutions.size(), 3u);
    // Frame i is step i, so the last step is the count less one.
    const size_t last = s.frames.size() - 1;
    const size_t s1 = s.solutions[0], s2 = s.solutions[1];
    // The first dead end strictly after s1 + 1, the step that d is pressed from. For example, with
    // s1 = 120 and dead ends {118, 125, 131}, this gives 125. Dereferencing it assumes such a dead
    // end exists.
    const size_t deadEndAfterS1 = *std::upper_bound(s.deadEnds.begin(), s.deadEnds.end(), s1 + 1);
    // lower_bound finds deadEndAfterS1 itself, and the entry just before it is the dead end D goes
    // back to. In the same example, that is 118.
    const size_t deadEndBefore = *(std::lower_bound(s.deadEnds.begin(), s.deadEnds.end(), deadEndAfterS1) - 1);
    // The keys run in order, each from the step the previous one left: Right 1, l 2, Enter 3, Left
    // 2, h 1, Backspace 0. Page keys move 100 steps and stop at either end. "g25" followed by
    // "0\r" goes to 250.
    const struct {
        const char *name;
        std::string keys;
        size_t step;
        const char *says;  // under the board, when the step alone would not show the key was read
    } keys[] = {
        {"Right", "\x1b[C", 1, nullptr},
        {"l", "l", 2, nullptr},
        {"Enter", "\r", 3, nullptr},
        {"Left", "\x1b[D", 2, nullptr},
        {"h", "h", 1, nullptr},
        {"Backspace", "\x7f", 0, nullptr},
        {"Left at step 0", "\x1b[D", 0, "this is step 0, the first"},
        {"Page Down", "\x1b[6~", 100, nullptr},
        {"Page Down again", "\x1b[6~", 200, nullptr},
        {"Page Up", "\x1b[5~", 100, nullptr},
        {"End", "\x1b[F", last, nullptr},
        {"Right at the last step", "\x1b[C", last, "this is the last step"},
        {"Page Up from the end", "\x1b[5~", last - 100, nullptr},
        {"Page Down stops at the end", "\x1b[6~", last, nullptr},
        {"Home", "\x1b[H", 0, nullptr},
        {"Page Up stops at step 0", "\x1b[5~", 0, "this is step 0, the first"},
        {"n", "n", s1, nullptr},
        {"n again", "n", s2, nullptr},
        {"N", "N", s1, nullptr},
        {"N before the first solution", "N", s1, "no solution before this step"},
        {"l", "l", s1 + 1, nullptr},
        {"d", "d", deadEndAfterS1, "; dead end; back to step"},
        {"D", "D", deadEndBefore, "; dead end; back to step"},
        {"d again", "d", deadEndAfterS1, nullptr},
        {"g and digits", "g25", deadEndAfterS1, "go to step: 25_"},
        {"more digits and Enter", "0\r", 250, nullptr},
        {"g, digits, Backspace", "g13\x7f", 250, "go to step: 1_"},
        {"Escape cancels g", "\x1b", 250, "? for keys"},
        {"g past the end", "g99999\r", last, nullptr},
        {"g 0", "g0\r", 0, nullptr},
    };
    std::unique_ptr<Terminal> t = watch(s.folder);
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[0], 0));
    // The status counts every step, solution and dead end of the run, so a wrong count would show
    // here at step 0.
    const std::string counted = "step 0 of " + std::to_string(s.frames.size()) + ", depth 0, solutions 0 of " +
                                std::to_string(s.solutions.size()) + ", dead ends 0 of " +
                                std::to_string(s.deadEnds.size()) + "; ? for keys";
    EXPECT_TRUE(t->waitUntil([&] { return textShows(*t, counted); })) << textUnderTheBoard(*t);
    // 30 is the window's height: the rows that expectColours checks for colours.
    expectColours(*t, s.givens, 30, isBrightGreenOnBlack, isDefaultColours, "step 0");
    for (const auto &k : keys) {
        t->send(k.keys);
        // Checks the step and the frame, not only the status, so a key that was read but drew
        // nothing fails here.
        ASSERT_TRUE(waitForWatchStep(*t, s.frames[k.step], (int64_t)k.step)) << k.name;
        if (k.says != nullptr) {
            // Only keys that leave the step as it was, or that open g's prompt, say something that
            // has to be seen.
            ASSERT_TRUE(t->waitUntil([&] { return textShows(*t, k.says); })) << k.name << ": " << textUnderTheBoard(*t);
        }
        expectColours(*t, s.givens, 30, isBrightGreenOnBlack, isDefaultColours, k.name);
    }
    // The key list, and any key closes it.
    t->send("?");
    // The key list takes the place of the view, starting with its own title on row 1.
    ASSERT_TRUE(t->waitUntil([&] { return t->row(1) == "sudoku-puzzle watch: the keys"; })) << screenText(*t);
    for (const char *listed : {"Page Down, Page Up", "g ", "Space", "q, Escape", "d, D", "m "})
        EXPECT_TRUE(screenShows(*t, listed)) << listed;
    t->send("x");
    // The last key in the table was "g0\r", so closing the list must bring back step 0.
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[0], 0));
    EXPECT_TRUE(quitsAsFound(*t));
}

TEST(Watch, ASolutionsBannerStandsOnItsOwnStep)
{
    const Search s = searchOf(samplePuzzleText());
    std::unique_ptr<Terminal> t = watch(s.folder);
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[0], 0));
    // Each n goes to the next solution after the step shown.
    for (size_t n = 0; n < s.solutions.size(); ++n) {
        const size_t step = s.solutions[n];
        t->send("n");
        ASSERT_TRUE(waitForWatchStep(*t, s.frames[step], (int64_t)step));
        char banner[32];
        // %4zu puts the number at the right of four columns: solution 1 gives "Solution:   1".
        snprintf(banner, sizeof banner, "Solution:%4zu", n + 1);
        EXPECT_EQ(t->row(23), banner);
        EXPECT_TRUE(textShows(*t, "solution " + std::to_string(n + 1) + ";")) << "the words say so too";
        t->send("l");  // the step after it has none
        // The step after a solution is checked in full, to show its row 23 is blank.
        ASSERT_TRUE(waitForWatchStep(*t, s.frames[step + 1], (int64_t)step + 1));
        EXPECT_EQ(t->row(23), "");
    }
    t->send("n");
    // Past the last solution, n moves nowhere and says so.
    EXPECT_TRUE(t->waitUntil([&] { return textShows(*t, "no solution after this step"); }));
    // Escape quits as q does.
    EXPECT_TRUE(quitsAsFound(*t, "\x1b"));
}

TEST(Watch, PlaysAtAPaceAndAnyNavigationKeyPauses)
{
    const Search s = searchOf(samplePuzzleText());
    const int64_t last = (int64_t)s.frames.size() - 1;
    std::unique_ptr<Terminal> t = watch(s.folder);
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[0], 0));
    t->send(" ");
    // Space starts play at 5 steps a second.
    ASSERT_TRUE(t->waitUntil([&] { return textShows(*t, "playing 5 steps/s"); }));
    // At 5 steps a second, step 2 is due in well under a second; 10 s allows for a slow machine.
    ASSERT_TRUE(t->waitUntil([&] { return stepShown(*t) >= 2; }, 10000)) << "it plays on by itself";
    for (const auto &pace : {std::make_pair("+", "playing 10 steps/s"), std::make_pair("--", "playing 2 steps/s")}) {
        t->send(pace.first);
        // One + and then two - move the pace to the rates named here.
        EXPECT_TRUE(t->waitUntil([&] { return textShows(*t, pace.second); })) << textUnderTheBoard(*t);
    }
    // A navigation key pauses: the step it shows is one on from where play was.
    t->send("\x1b[C");
    // Right stops play before it moves a step.
    ASSERT_TRUE(t->waitUntil([&] { return !textShows(*t, "playing"); }));
    // Play moves on by itself, so the step it paused at is read from the screen and then checked
    // against the stepper's frame.
    const int64_t paused = stepShown(*t);
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[(size_t)paused], paused));
    t->send("l");
    // A second play would have moved it on by more than one.
    EXPECT_TRUE(waitForWatchStep(*t, s.frames[(size_t)paused + 1], paused + 1)) << "paused, so exactly one on";

    // As fast as the terminal takes: each step one frame, in order, to the
    // last, where play stops by itself.
    t->send("++++++++++");
    // Ten + take the pace to its top, named by these words rather than as a rate.
    ASSERT_TRUE(t->waitUntil([&] { return textShows(*t, "Space plays as fast as the terminal takes"); }))
        << textUnderTheBoard(*t);
    // Frames are counted from here, so the ones drawn before this Space are left out.
    const size_t mark = t->output.size();
    t->send(" ");
    // Play stops by itself at the last step.
    ASSERT_TRUE(t->waitUntil([&] { return showsWatchStep(*t, s.frames[(size_t)last], last) && !textShows(*t, "playing"); }))
        << screenText(*t);
    // Play starts at paused + 1, the step shown, so the first frame it draws is paused + 2. Each
    // step up to the last must be drawn exactly once, in order.
    std::vector<int64_t> expected;
    for (int64_t step = paused + 2; step <= last; ++step)
        expected.push_back(step);
    EXPECT_EQ(stepsDrawn(t->output, mark), expected);
    t->send(" ");
    // Space at the last step does not play; it gives a note instead.
    EXPECT_TRUE(t->waitUntil([&] { return textShows(*t, "this is the last step: Home goes back to step 0"); }));
    EXPECT_TRUE(quitsAsFound(*t));
}

TEST(Watch, KeysHeldDownLeaveNoBacklogOfFrames)
{
    const Search s = searchOf(samplePuzzleText());
    std::unique_ptr<Terminal> t = watch(s.folder);
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[0], 0));
    const size_t mark = t->output.size();
    std::string held;
    // 300 Right keys sent in one write, as a held key would fill the input.
    for (int i = 0; i < 300; ++i)
        held += "\x1b[C";
    t->send(held);
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[300], 300));
    // Had each key drawn a frame, there would be 300.
    EXPECT_LT(stepsDrawn(t->output, mark).size(), 100u) << "keys that wait are all taken before a frame is drawn";
    EXPECT_TRUE(quitsAsFound(*t));
}

// The process is blocked writing to the terminal.
bool sleepsInWrite(pid_t pid)
{
    const std::string call = readFile("/proc/" + std::to_string(pid) + "/syscall");
    // When the process is not in a system call, /proc/pid/syscall starts with text instead of a
    // number. The isdigit test keeps stol from being given that text.
    return processState(pid) == 'S' && !call.empty() && isdigit((unsigned char)call[0]) && std::stol(call) == SYS_write;
}

TEST(Watch, ATerminalThatCannotKeepUpSeesTheLatestStep)
{
    // A search of more than 100000 steps, long enough for play to keep going at 1000 steps a
    // second.
    const std::string folder = puzzleFolder(readFile(SOURCE_DIR "/tests/fixtures/large/data4_6.txt"));
    std::unique_ptr<Terminal> t = watch(folder);
    // This puzzle's frames are not gathered in advance, so only the step number and the echo are
    // checked.
    ASSERT_TRUE(t->waitUntil([&] { return stepShown(*t) == 0 && t->echoOff(); }));
    t->send("+++++++");  // from 5 to 1000 steps a second
    // Seven + move the pace from 5 to 1000 steps a second.
    ASSERT_TRUE(t->waitUntil([&] { return textShows(*t, "Space plays at 1000 steps/s"); })) << textUnderTheBoard(*t);
    const size_t mark = t->output.size();
    t->send(" ");
    // The terminal stops reading: the program's writes fill it and block.
    for (const long deadline = nowMs() + 10000; !sleepsInWrite(t->pid) && nowMs() < deadline;)
        usleep(1000);
    // The test is in no wait here. Until the program blocks in write, this polls every millisecond
    // for up to 10 s.
    ASSERT_TRUE(sleepsInWrite(t->pid));
    // No reading for 200 ms while the program stays blocked. At 1000 steps a second, that is about
    // 200 steps falling due.
    for (const long blocked = nowMs(); nowMs() - blocked < 200;)
        usleep(10000);  // a terminal 200 ms behind
    // Reading starts again inside waitUntil. Step 1000 shows play went on past the blocked
    // stretch.
    ASSERT_TRUE(t->waitUntil([&] { return stepShown(*t) >= 1000; }, 20000));
    t->send(" ");
    // Frames drawn since play started, taken from the raw output.
    const std::vector<int64_t> drawn = stepsDrawn(t->output, mark);
    ASSERT_GE(drawn.size(), 2u);
    int64_t widest = 0;
    for (size_t i = 1; i < drawn.size(); ++i) {
        // Steps only grow: no step is drawn twice, and none out of order.
        ASSERT_GT(drawn[i], drawn[i - 1]) << "at most one frame a step, in order";
        widest = std::max(widest, drawn[i] - drawn[i - 1]);
    }
    // A gap of 100 or more is half of the 200 steps due while the terminal was blocked. It shows
    // the first frame after the block jumped to the current step instead of drawing the steps that
    // were missed.
    EXPECT_GE(widest, 100) << "after 200 ms behind, the step due then, not the next one";
    EXPECT_TRUE(quitsAsFound(*t));
}

TEST(Watch, JumpsOnTheLargePuzzle)
{
    const std::string folder = puzzleFolder(readFile(SOURCE_DIR "/tests/fixtures/large/data4_6.txt"));
    const ProgramRun check = run({companion, "check"}, folder);
    std::smatch m;
    // check reports the search's length on a line "steps: N".
    ASSERT_TRUE(std::regex_search(check.out, m, std::regex("steps: (\\d+)\n"))) << check.out;
    const int64_t steps = std::stoll(m[1]);
    // 85000 lies inside the search, and End is far from Home.
    ASSERT_GT(steps, 100000);
    // End, then g to 85000, then back one with h and one more with Left, then Home, then End
    // again, and Page Up moves 100 back from the last step, steps - 1, to steps - 101.
    const struct {
        const char *keys;
        int64_t step;
    } jumps[] = {
        {"\x1b[F", steps - 1}, {"g85000\r", 85000}, {"h", 84999}, {"\x1b[D", 84998},
        {"\x1b[H", 0},         {"\x1b[F", steps - 1}, {"\x1b[5~", steps - 101},
    };
    std::unique_ptr<Terminal> t = watch(folder);
    // stepperFrame runs the stepper afresh for each step checked, feeding it that many keys.
    ASSERT_TRUE(waitForWatchStep(*t, stepperFrame(folder, 0), 0));
    for (const auto &j : jumps) {
        t->send(j.keys);
        ASSERT_TRUE(waitForWatchStep(*t, stepperFrame(folder, j.step), j.step)) << j.keys;
    }
    // On a search this long the count is exact: no "more than".
    EXPECT_TRUE(textShows(*t, "step " + std::to_string(steps - 101) + " of " + std::to_string(steps) + ","));
    EXPECT_TRUE(quitsAsFound(*t));
}

TEST(Watch, PastTheBudgetSaysWhereCountingStopped)
{
    // The empty grid never ends; the test's budget stands for check's.
    const std::string folder = puzzleFolder("0\n");
    // With a budget of 1000, counting stops early, and the status must say so instead of giving a
    // count.
    std::unique_ptr<Terminal> t = watch(folder, {}, {"SUDOKU_PUZZLE_STEP_BUDGET=1000"});
    ASSERT_TRUE(waitForWatchStep(*t, stepperFrame(folder, 0), 0));
    ASSERT_TRUE(t->waitUntil([&] { return textShows(*t, "step 0 of more than 1000 (counting stopped at the budget)"); }))
        << textUnderTheBoard(*t);
    // The count reaches as far as the furthest step shown. End goes to the step where counting
    // stopped, and Right or g go past it and raise the count. After g5000, End stays at 5000 with
    // a note, and Home keeps "more than 5000".
    const struct {
        const char *keys;
        int64_t step;
        const char *says;
    } keys[] = {
        {"\x1b[F", 1000, "step 1000 of more than 1000 (counting stopped at the budget)"},
        {"\x1b[C", 1001, "step 1001 of more than 1001"},
        {"g5000\r", 5000, "step 5000 of more than 5000"},
        {"\x1b[F", 5000, "the count stopped here; Right and g go further"},
        {"\x1b[H", 0, "step 0 of more than 5000"},
    };
    for (const auto &k : keys) {
        t->send(k.keys);
        // The stepper's frame at the same step, with no budget of its own, is the reference even
        // past the budget.
        ASSERT_TRUE(waitForWatchStep(*t, stepperFrame(folder, k.step), k.step)) << k.keys;
        EXPECT_TRUE(t->waitUntil([&] { return textShows(*t, k.says); })) << k.says << "\n" << textUnderTheBoard(*t);
    }
    EXPECT_TRUE(quitsAsFound(*t));
}

TEST(Watch, ALongWalkShowsHowFarItGotAndEscapeStopsIt)
{
    const std::string folder = puzzleFolder("0\n");
    // Taken once and used for both runs.
    const Frame first = stepperFrame(folder, 0);
    for (const char *stop : {"\x1b", "q"}) {
        // The budget is too large to be reached, so End starts a walk that is still going on when
        // the stop key comes.
        std::unique_ptr<Terminal> t = watch(folder, {}, {"SUDOKU_PUZZLE_STEP_BUDGET=4000000000000"});
        ASSERT_TRUE(waitForWatchStep(*t, first, 0));
        t->send("\x1b[F");
        // The walk shows its progress in the status while it goes on.
        ASSERT_TRUE(t->waitUntil([&] { return textShows(*t, "walking to the last step: at step"); }, 20000))
            << textUnderTheBoard(*t);
        t->send(stop);
        // The stop key ends the walk, not the program: quitsAsFound below still needs its own q.
        ASSERT_TRUE(t->waitUntil([&] { return textShows(*t, "walk stopped at step"); })) << textUnderTheBoard(*t);
        EXPECT_TRUE(waitForWatchStep(*t, first, 0)) << "the step shown stays";
        // Where the walk stopped becomes the end of the count.
        EXPECT_TRUE(textShows(*t, "(counting stopped)")) << textUnderTheBoard(*t);
        EXPECT_TRUE(quitsAsFound(*t));
    }
}

TEST(Watch, RefusesWithoutDrawing)
{
    // A puzzle that check refuses; the next lines check the status and the word "error:".
    const std::string refused = "2\n0,0,5\n0,8,5\n";
    const std::string refusedFolder = puzzleFolder(refused);
    const ProgramRun check = run({companion, "check"}, refusedFolder);
    ASSERT_EQ(check.status, 1);
    ASSERT_NE(check.err.find("error:"), std::string::npos);
    const std::string needsATerminal = "sudoku-puzzle: watch needs a terminal for its keys and its screen; "
                                       "'sudoku-puzzle trace' writes the same search as text\n";

    // Files for both streams: one line on standard error, nothing else.
    const ProgramRun files = run({companion, "watch"}, puzzleFolder(samplePuzzleText()));
    EXPECT_EQ(files.status, 1);
    EXPECT_EQ(files.out, "");
    EXPECT_EQ(files.err, needsATerminal);
    const ProgramRun refusedFiles = run({companion, "watch"}, refusedFolder);
    EXPECT_EQ(refusedFiles.status, 1);
    // A refused puzzle gives check's own words on standard error, whether or not there is a
    // terminal.
    EXPECT_EQ(refusedFiles.err, check.err) << "check's diagnostics";
    EXPECT_EQ(refusedFiles.out, "");

    // In a terminal: the same words, and not one escape sequence.
    const std::string sample = puzzleFolder(samplePuzzleText());
    // Standard output is pointed at this file in one case below, to show nothing is written there.
    const std::string written = scratchFile("watch-out");
    // beforeExec runs before the program starts, so dup2 replaces only the program's own stream,
    // and the Terminal stays as the other one.
    const struct {
        const char *name;
        std::string folder;
        std::vector<std::string> environment;
        std::function<void()> beforeExec;
        std::string said;
    } cases[] = {
        {"a refused file", refusedFolder, {}, nullptr, check.err},
        {"standard input not a terminal", sample, {}, [] { dup2(open("/dev/null", O_RDONLY), STDIN_FILENO); },
         needsATerminal},
        {"standard output not a terminal", sample, {},
         [&] { dup2(open(written.c_str(), O_WRONLY | O_TRUNC), STDOUT_FILENO); }, needsATerminal},
        {"a terminal that cannot place the cursor", sample, {"TERM=dumb"}, nullptr, needsATerminal},
    };
    for (const auto &c : cases) {
        // Each case starts watch under a terminal, and each must end by itself with status 1.
        std::unique_ptr<Terminal> t = watch(c.folder, {}, c.environment, 30, 80, c.beforeExec);
        ASSERT_TRUE(t->waitForExit()) << c.name;
        EXPECT_TRUE(exitedWith(*t, 1)) << c.name;
        // The terminal turns each line feed into a carriage return and line feed, so the expected
        // words are changed in the same way. Any escape sequence would also break the match.
        EXPECT_EQ(t->output, std::regex_replace(c.said, std::regex("\n"), "\r\n")) << c.name;
        EXPECT_TRUE(t->modesAsFound()) << c.name;
    }
    // In the standard output case the words went to standard error, which was still the terminal.
    EXPECT_EQ(readFile(written), "") << "nothing written to the file";
}

// The cursor's row and every row below it are blank, and a row above it
// still holds `text`: watch's text is whole, and what follows starts below it.
bool onALineOfItsOwnBelow(const Terminal &t, const std::string &text)
{
    int rows, columns;
    vterm_get_size(t.vt, &rows, &columns);
    // cursor() counts rows from 0 and row() counts from 1, so this is the cursor's own row.
    const int at = t.cursor().row + 1;
    for (int row = at; row <= rows; ++row)
        if (!t.row(row).empty())
            return false;
    // Any row above the cursor may hold the text, since the shell's lines may have scrolled it up.
    for (int row = 1; row < at; ++row)
        if (t.row(row) == text)
            return true;
    return false;
}

TEST(Watch, LeavesTheTerminalAsFound)
{
    const Search s = searchOf(samplePuzzleText());
    // A key to quit, or a signal sent to the process. Ctrl-C is typed as a key but ends the
    // process by SIGINT, so it carries both.
    const struct {
        const char *name;
        const char *key;  // or a signal
        int signal;
    } ways[] = {
        {"q", "q", 0}, {"Escape", "\x1b", 0}, {"Ctrl-C", "\x03", SIGINT}, {"SIGTERM", nullptr, SIGTERM},
        {"SIGHUP", nullptr, SIGHUP},
    };
    for (const auto &w : ways) {
        std::unique_ptr<Terminal> t = watch(s.folder);
        ASSERT_TRUE(waitForWatchStep(*t, s.frames[0], 0)) << w.name;
        t->send("n");  // a solution step: colours in the frame, a banner
        ASSERT_TRUE(waitForWatchStep(*t, s.frames[s.solutions[0]], (int64_t)s.solutions[0])) << w.name;
        // Without a key, the signal is sent straight to the process.
        if (w.key != nullptr)
            t->send(w.key);
        else
            kill(t->pid, w.signal);
        ASSERT_TRUE(t->waitForExit()) << w.name;
        // 0 stands for a quit by key, which must end with status 0; the others must die by their
        // own signal.
        if (w.signal == 0)
            EXPECT_TRUE(exitedWith(*t, 0)) << w.name;
        else
            EXPECT_TRUE(WIFSIGNALED(t->status) && WTERMSIG(t->status) == w.signal) << w.name;
        EXPECT_TRUE(t->modesAsFound()) << w.name;
        EXPECT_TRUE(t->penIsDefault()) << w.name;
        // After leaving, the cursor is in column 0 on a blank row below the view, which keeps the
        // banner.
        EXPECT_EQ(t->cursor().col, 0) << w.name << ": what follows starts a line";
        EXPECT_TRUE(onALineOfItsOwnBelow(*t, "Solution:   1")) << w.name << "; the screen:" << screenText(*t);
    }
}

TEST(Watch, ASmallWindowAsksForRoomAndTheViewComesBack)
{
    const Search s = searchOf(samplePuzzleText());
    // 60 by 20 is below the 80 by 24 that watch needs.
    std::unique_ptr<Terminal> t = watch(s.folder, {}, {}, 20, 60);
    // The room message stands alone, with no step drawn. echoOff shows raw mode is already in
    // force while the message is up.
    const auto asksForRoom = [&] {
        return t->echoOff() && screenShows(*t, "watch needs at least 80 x 24") && !screenShows(*t, "step");
    };
    ASSERT_TRUE(t->waitUntil(asksForRoom)) << screenText(*t);
    EXPECT_TRUE(screenShows(*t, "This window is 60 x 20."));
    // Exactly 80 by 24 is enough.
    t->resize(24, 80);
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[0], 0));
    t->send("l");
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[1], 1));
    // One column short.
    t->resize(24, 79);
    ASSERT_TRUE(t->waitUntil(asksForRoom)) << screenText(*t);
    t->send("l");  // keys go on while the view waits for room
    t->resize(40, 100);
    // The l sent while the message was up still counts: the view comes back at step 2.
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[2], 2));
    // At 40 by 100, watch's words still stand beside the board.
    EXPECT_TRUE(textShows(*t, "step 2 of ")) << textUnderTheBoard(*t);

    // Stopped and continued: drawn again over what was written meanwhile.
    kill(t->pid, SIGSTOP);
    // T is the process state of a stopped process.
    ASSERT_TRUE(t->waitUntil([&] { return processState(t->pid) == 'T'; }));
    const char wipe[] = "\x1b[2J";
    // Written straight into the emulator, as another program would write while watch is stopped.
    vterm_input_write(t->vt, wipe, sizeof wipe - 1);
    // Confirms the wipe removed the view, so what follows must be drawn again.
    ASSERT_FALSE(showsWatchStep(*t, s.frames[2], 2));
    kill(t->pid, SIGCONT);
    // SIGCONT alone draws the view again, with no key sent.
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[2], 2));
    EXPECT_TRUE(textShows(*t, "step 2 of ")) << textUnderTheBoard(*t);
    EXPECT_TRUE(quitsAsFound(*t));
}

TEST(Watch, CtrlZGivesTheShellItsTerminalAndFgDrawsTheViewAgain)
{
    const Search s = searchOf(samplePuzzleText());
    Shell shell(s.folder);
    ASSERT_TRUE(shell.waitForPrompt());
    // The quotes keep a path with blanks as one word for the shell.
    shell.type("'" + companion + "' watch");
    ASSERT_TRUE(waitForWatchStep(shell.t, s.frames[0], 0));
    shell.t.send("n");
    ASSERT_TRUE(waitForWatchStep(shell.t, s.frames[s.solutions[0]], (int64_t)s.solutions[0]));
    // The shell's child is the watch process.
    const pid_t watching = childOf(shell.t.pid);
    ASSERT_GT(watching, 0);
    // Ctrl-Z, byte 0x1a. The process must stop, and the shell's prompt must come back.
    shell.t.send("\x1a");
    ASSERT_TRUE(shell.t.waitUntil([&] { return processState(watching) == 'T' && shell.atPrompt(); }));
    shell.type("fg");
    // fg brings back the same step, solution banner and all.
    ASSERT_TRUE(waitForWatchStep(shell.t, s.frames[s.solutions[0]], (int64_t)s.solutions[0]));
    expectColours(shell.t, s.givens, 24, isBrightGreenOnBlack, isDefaultColours, "after fg");
    // l works again, so raw mode came back as well.
    shell.t.send("l");  // raw keys again
    ASSERT_TRUE(waitForWatchStep(shell.t, s.frames[s.solutions[0] + 1], (int64_t)s.solutions[0] + 1));
    shell.t.send("q");
    // q ends watch, and the shell's prompt follows.
    EXPECT_TRUE(shell.t.waitUntil([&] { return ended(watching) && shell.atPrompt(); }));
}

TEST(Watch, ThePuzzleFromStandardInputAndTheKeysFromTheTerminal)
{
    const Search s = searchOf(samplePuzzleText());
    // puzzleFolder wrote the sample puzzle under this name. The run below reads that file through
    // standard input.
    const std::string puzzle = s.folder + "/data4_6.txt";
    // An empty folder with "-" means the puzzle must come from standard input, which beforeExec
    // replaces with the file. The keys still have to come from the terminal.
    std::unique_ptr<Terminal> t =
        watch(scratchFolder("no-puzzle"), {"-"}, {}, 30, 80, [&] { dup2(open(puzzle.c_str(), O_RDONLY), STDIN_FILENO); });
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[0], 0));
    t->send("\x1b[C");
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[1], 1));
    EXPECT_TRUE(quitsAsFound(*t));
}

}  // namespace

namespace {

// What a person sees on an 80 x 24 screen: the stepper's frame, and beside
// it every fact of the step, whole.
TEST(Watch, OnAnEightyByTwentyFourScreenEveryFactIsSeen)
{
    const Search s = searchOf(samplePuzzleText());
    const std::string steps = std::to_string(s.frames.size()), solutions = std::to_string(s.solutions.size()),
                      deadEnds = std::to_string(s.deadEnds.size());
    // The first dead end and the first solution of the sample run.
    const size_t firstDeadEnd = s.deadEnds[0], s1 = s.solutions[0];
    // The cases run in order in one window, each from the step the previous one left. "a note"
    // goes Home and then presses Left at step 0.
    const struct {
        const char *name;
        const char *keys;
        size_t step;
        std::vector<std::string> seen;
    } cases[] = {
        {"a step with refusals", "", 0,
         {"step 0 of " + steps + ",", "depth 0,", "solutions 0 of " + solutions + ",",
          "dead ends 0 of " + deadEnds + ";", "? for keys", "cell (0,1): 1 refused, in column 1 at (3,1)",
          "4 placed"}},
        {"a dead end", "d", firstDeadEnd,
         {"step " + std::to_string(firstDeadEnd) + " of " + steps + ",", "dead ends 1 of " + deadEnds + ";",
          "refused, in row 0 at (0,3)", "dead end; back to step"}},
        {"a solution", "n", s1, {"solutions 1 of " + solutions + ",", "solution 1; back to step"}},
        {"g typed", "g25", s1, {"go to step: 25_ (Enter goes, Escape cancels)"}},
        {"g cancelled", "\x1b", s1, {"? for keys"}},
        {"a note", "\x1b[H\x1b[D", 0, {"this is step 0, the first"}},
        {"playing", " ", 0, {"playing 5 steps/s"}},
    };
    // At 24 rows there is no room below the board, so every phrase must fit beside it.
    std::unique_ptr<Terminal> t = watch(s.folder, {}, {}, 24, 80);
    for (const auto &c : cases) {
        t->send(c.keys);
        // Play moves on, so the step is not known. Only the words are checked, and then play is
        // paused.
        if (std::string(c.name) == "playing") {
            ASSERT_TRUE(t->waitUntil([&] { return textShows(*t, "playing 5 steps/s"); })) << screenText(*t);
            t->send(" ");  // paused again, at whatever step it got to
            ASSERT_TRUE(t->waitUntil([&] { return textShows(*t, "? for keys"); })) << screenText(*t);
            continue;
        }
        ASSERT_TRUE(waitForWatchStep(*t, s.frames[c.step], (int64_t)c.step)) << c.name;
        for (const std::string &words : c.seen)
            EXPECT_TRUE(t->waitUntil([&] { return textShows(*t, words); })) << c.name << ": " << words
                                                                             << "; the screen:" << screenText(*t);
        expectColours(*t, s.givens, 24, isBrightGreenOnBlack, isDefaultColours, c.name);
    }
    EXPECT_TRUE(quitsAsFound(*t));
}

// Board cell (r, c) stands in row 4 + 2r, columns 6 + 4c to 8 + 4c.
bool cellHasColours(const Terminal &t, int r, int c, int background, int foreground)
{
    // Each cell covers three columns, for example cell (0,1) covers row 4, columns 10 to 12. All
    // three must have the palette colours given, and a colour that is not from the palette fails
    // the test.
    for (int column = 6 + 4 * c; column <= 8 + 4 * c; ++column) {
        const VTermScreenCell cell = t.cell(4 + 2 * r, column);
        if (!VTERM_COLOR_IS_INDEXED(&cell.bg) || cell.bg.indexed.idx != background ||
            !VTERM_COLOR_IS_INDEXED(&cell.fg) || cell.fg.indexed.idx != foreground)
            return false;
    }
    return true;
}

TEST(Watch, MarksColourTheCellAndWhatRefusesItsDigitsAndGoAgain)
{
    const Search s = searchOf(samplePuzzleText());
    std::unique_ptr<Terminal> t = watch(s.folder, {}, {}, 24, 80);
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[0], 0));
    // Step 0: cell (0,1) refuses 1, 2 and 3 for the values at (3,1), (4,1) and (7,1).
    t->send("m");
    // m turns the marks on; the test's messages name each palette colour pair.
    ASSERT_TRUE(t->waitUntil([&] { return cellHasColours(*t, 0, 1, 14, 0); })) << "black on bright cyan";
    // The three cells whose digits refuse 1, 2 and 3 at (0,1).
    for (const int row : {3, 4, 7})
        EXPECT_TRUE(cellHasColours(*t, row, 1, 1, 15)) << "bright white on red, row " << row;
    // The words that explain each colour.
    EXPECT_TRUE(t->waitUntil([&] { return textShows(*t, "cell   refuses   dead end"); })) << screenText(*t);
    // At a dead end, the cell that stays empty.
    t->send("d");
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[s.deadEnds[0]], (int64_t)s.deadEnds[0]));
    // The empty cell at the first dead end, (0,7), gets its own colour.
    EXPECT_TRUE(t->waitUntil([&] { return cellHasColours(*t, 0, 7, 11, 0); })) << "black on bright yellow";
    // Off: the stepper's frame, colours and all.
    t->send("m");
    // m again turns the marks off, and the words that explain them go away.
    ASSERT_TRUE(t->waitUntil([&] { return !textShows(*t, "refuses   dead end"); })) << screenText(*t);
    ASSERT_TRUE(waitForWatchStep(*t, s.frames[s.deadEnds[0]], (int64_t)s.deadEnds[0]));
    // The frame's colours are the stepper's again.
    expectColours(*t, s.givens, 24, isBrightGreenOnBlack, isDefaultColours, "marks off");
    EXPECT_TRUE(quitsAsFound(*t));
}

// Milliseconds of processor time the process has taken.
long processorMs(pid_t pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name in parentheses can itself hold blanks and brackets, so the fields are split
    // only after the last ')'.
    const size_t end = stat.rfind(')');
    if (end == std::string::npos)
        return -1;
    // Skipping ") " leaves field 3, the state, first, so i below counts the fields from 3.
    std::istringstream fields(stat.substr(end + 2));
    std::string field;
    long user = 0, system = 0;
    // Fields 14 and 15 are user and system time in clock ticks.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stol(field);
        if (i == 15)
            system = std::stol(field);
    }
    // Ticks are turned into milliseconds: for example, 250 ticks at 100 a second gives 2500 ms. An
    // unreadable file gives -1.
    return (user + system) * 1000 / sysconf(_SC_CLK_TCK);
}

// The count so far, from "of more than N"; -1 when the status has none.
int64_t countShown(const Terminal &t)
{
    std::smatch m;
    const std::string text = textUnderTheBoard(t);
    // The status's "more than N" is the count so far. -1 when the status has none, which the waits
    // below never take as progress.
    return std::regex_search(text, m, std::regex("of more than (\\d+)")) ? std::stoll(m[1]) : -1;
}

// Types a command line, then a word of our own printed after it, and waits
// for that word and the prompt that follows it: everything the shell says
// of the command (a job's number, its line after bg) is on the screen by then.
bool runInShell(Shell &shell, const std::string &command)
{
    // Only output after this point is searched.
    const size_t from = shell.t.output.size();
    // The shell joins RA''N into RAN, so RAN in the output means printf ran, not only that the
    // shell echoed the line. The command must end in "& " or "; " to stand apart from printf.
    shell.type(command + "printf '%s\\n' RA''N");  // the line echoed holds RA''N, the word printed RAN
    return shell.t.waitUntil([&] { return shell.t.output.find("RAN", from) != std::string::npos && shell.atPrompt(); });
}

// A sequence that places the cursor: watch's, never the shell's.
bool placesTheCursor(const std::string &output)
{
    // A cursor-placing sequence has both a row and a column number, followed by H.
    return std::regex_search(output, std::regex("\x1b\\[[0-9]+;[0-9]+H"));
}

TEST(Watch, InTheBackgroundNothingReachesTheTerminalAndFgDrawsItAll)
{
    const std::string puzzle = "1\n0,0,5\n";  // as good as endless: the count runs all along
    const std::string folder = puzzleFolder(puzzle);
    const Frame first = stepperFrame(folder, 0);
    // A budget that is never reached, so the count goes on all the time watch runs.
    const std::string line = "SUDOKU_PUZZLE_STEP_BUDGET=4000000000000 '" + companion + "' watch";
    // Three ways to reach the background: started there, stopped while paused, or stopped in the
    // middle of a frame's write.
    enum Way { FROM_THE_START, STOPPED_PAUSED, STOPPED_PLAYING };
    for (const Way way : {FROM_THE_START, STOPPED_PAUSED, STOPPED_PLAYING}) {
        const std::string name = way == FROM_THE_START   ? "watch &"
                                 : way == STOPPED_PAUSED ? "Ctrl-Z, bg"
                                                         : "playing as fast as the terminal takes, Ctrl-Z, bg";
        Shell shell(folder);
        ASSERT_TRUE(shell.waitForPrompt()) << name;
        int64_t before = 0;
        if (way == FROM_THE_START) {
            // Started in the background from the start; childOf shows watch is running.
            ASSERT_TRUE(runInShell(shell, line + " & ")) << name;
            ASSERT_GT(childOf(shell.t.pid), 0) << name;
        } else {
            shell.type(line);
            ASSERT_TRUE(waitForWatchStep(shell.t, first, 0)) << name;
            // The count must have started before the stop, so before is a real value.
            ASSERT_TRUE(shell.t.waitUntil([&] { return countShown(shell.t) > 0; })) << name;
            if (way == STOPPED_PLAYING) {
                // Eight + take the pace to its top, and Space starts play.
                shell.t.send("++++++++ ");
                ASSERT_TRUE(shell.t.waitUntil([&] { return textShows(shell.t, "playing at the terminal's pace"); }))
                    << name;
                // The terminal stops reading, so that Ctrl-Z comes in the middle of a frame's write.
                const pid_t playing = childOf(shell.t.pid);
                for (const long deadline = nowMs() + 10000; !sleepsInWrite(playing) && nowMs() < deadline;)
                    usleep(1000);
                // Until the write blocks, the process is not yet stopped in the middle of a frame.
                ASSERT_TRUE(sleepsInWrite(playing)) << name;
            }
            shell.t.send("\x1a");
            // Stopped, with the shell's prompt back.
            ASSERT_TRUE(shell.t.waitUntil([&] { return processState(childOf(shell.t.pid)) == 'T' && shell.atPrompt(); }))
                << name;
            // The count when stopped; after fg it must be more than a million past this.
            before = countShown(shell.t);
            const size_t stopped = shell.t.output.size();
            ASSERT_TRUE(runInShell(shell, "bg; ")) << name << "; the screen:" << screenText(shell.t);
            ASSERT_TRUE(shell.t.waitUntil([&] { return processState(childOf(shell.t.pid)) != 'T'; })) << name;
            // After bg, no cursor-placing sequence comes from the rest of a frame begun before the
            // stop.
            EXPECT_FALSE(placesTheCursor(shell.t.output.substr(stopped)))
                << name << ": nothing of a frame begun before the stop; the screen:" << screenText(shell.t);
        }
        const pid_t watching = childOf(shell.t.pid);
        ASSERT_GT(watching, 0) << name;
        // A second of the count's own time in the background, and not a byte.
        const long start = processorMs(watching);
        const size_t mark = shell.t.output.size();
        EXPECT_TRUE(shell.t.waitUntil([&] { return processorMs(watching) - start >= 1000; }, 30000))
            << name << ": state " << processState(watching);
        // Not a byte while in the background.
        EXPECT_EQ(shell.t.output.substr(mark), "") << name;
        shell.type("fg");
        if (way == STOPPED_PLAYING) {
            // Paused where play got to: that step, whole.
            ASSERT_TRUE(shell.t.waitUntil([&] { return textShows(shell.t, "playing at the terminal's pace"); }))
                << name << "; the screen:" << screenText(shell.t);
            shell.t.send(" ");
            ASSERT_TRUE(shell.t.waitUntil([&] { return textShows(shell.t, "? for keys"); })) << name;
            const int64_t step = stepShown(shell.t);
            // The paused step is checked against the stepper's frame at that step.
            ASSERT_TRUE(waitForWatchStep(shell.t, stepperFrame(folder, step), step)) << name;
        } else {
            ASSERT_TRUE(waitForWatchStep(shell.t, first, 0)) << name;
        }
        // The count went on while watch was in the background.
        EXPECT_TRUE(shell.t.waitUntil([&] { return countShown(shell.t) > before + 1000000; }))
            << name << ": the count went on; " << textUnderTheBoard(shell.t);
        expectColours(shell.t, givenCells(puzzle), 24, isBrightGreenOnBlack, isDefaultColours, name);
        shell.t.send("q");
        EXPECT_TRUE(shell.t.waitUntil([&] { return ended(watching) && shell.atPrompt(); })) << name;
    }
}

TEST(Watch, AfterCtrlCOrCtrlZThePromptStartsOnALineOfItsOwn)
{
    const Search s = searchOf(samplePuzzleText());
    const size_t s1 = s.solutions[0];
    for (const char *key : {"\x03", "\x1a"}) {
        // 0x03 is Ctrl-C and 0x1a is Ctrl-Z.
        const std::string name = key[0] == 3 ? "Ctrl-C" : "Ctrl-Z";
        Shell shell(s.folder);
        ASSERT_TRUE(shell.waitForPrompt()) << name;
        shell.type("'" + companion + "' watch");
        ASSERT_TRUE(waitForWatchStep(shell.t, s.frames[0], 0)) << name;
        shell.t.send("n");  // the banner on row 23: watch's last row of text
        ASSERT_TRUE(waitForWatchStep(shell.t, s.frames[s1], (int64_t)s1)) << name;
        const pid_t watching = childOf(shell.t.pid);
        shell.t.send(key);
        ASSERT_TRUE(shell.t.waitUntil([&] { return shell.atPrompt(); })) << name << "; the screen:" << screenText(shell.t);
        // cursor() counts from 0, row() from 1: the shell's prompt is on the cursor's row.
        const int prompt = shell.t.cursor().row + 1;
        // The prompt alone on its row: nothing of watch's is left on it.
        EXPECT_EQ(shell.t.row(prompt), "$") << name << "; the screen:" << screenText(shell.t);
        // The banner and the status above it, untouched (the shell's lines
        // may have scrolled the top away).
        bool bannerWhole = false, statusWhole = false;
        // Only the rows above the prompt are searched for the banner and the status.
        for (int row = 1; row < prompt; ++row) {
            bannerWhole = bannerWhole || shell.t.row(row) == "Solution:   1";
            statusWhole = statusWhole || pagePart(shell.t, row) == "? for keys";
        }
        EXPECT_TRUE(bannerWhole && statusWhole) << name << "; the screen:" << screenText(shell.t);
        // Ctrl-Z leaves watch stopped, so it is brought back and quit. Ctrl-C has already ended
        // it.
        if (key[0] == 0x1a) {
            shell.type("fg");
            ASSERT_TRUE(waitForWatchStep(shell.t, s.frames[s1], (int64_t)s1)) << name;
            shell.t.send("q");
        }
        EXPECT_TRUE(shell.t.waitUntil([&] { return ended(watching) && shell.atPrompt(); })) << name;
    }
}

TEST(Watch, OpensAtTheStepOrSolutionAskedAndNamesTheLastStepPastTheEnd)
{
    const Search s = searchOf(samplePuzzleText());
    const size_t last = s.frames.size() - 1;
    // Each opening's words and the step it must open at. --solution N opens at the Nth solution
    // step.
    const struct {
        std::vector<std::string> words;
        size_t step;
    } openings[] = {
        {{"--step", "250"}, 250},
        {{"--step=0"}, 0},
        {{"--step", std::to_string(last)}, last},
        {{"--solution", "2"}, s.solutions[1]},
        {{"--step", "7", "--solution", "1"}, s.solutions[0]},  // the last word wins
    };
    for (const auto &o : openings) {
        std::unique_ptr<Terminal> t = watch(s.folder, o.words);
        // The first word names the case.
        EXPECT_TRUE(waitForWatchStep(*t, s.frames[o.step], (int64_t)o.step)) << o.words[0];
        EXPECT_TRUE(quitsAsFound(*t));
    }
    const std::string lastStep = std::to_string(last);
    // Each refusal's message, to come after "sudoku-puzzle: " on standard error.
    const struct {
        std::vector<std::string> words;
        std::string said;
    } refused[] = {
        {{"--step", std::to_string(last + 1)},
         "watch: --step " + std::to_string(last + 1) + " is past the end: the search's last step is " + lastStep},
        {{"--solution", std::to_string(s.solutions.size() + 1)},
         "watch: --solution " + std::to_string(s.solutions.size() + 1) + " is past the end: the search has " +
             std::to_string(s.solutions.size()) + " solutions, and its last step is " + lastStep},
        {{"--step", "x"}, "watch: --step needs a step number, 0 or more, not 'x'"},
        {{"--solution", "0"}, "watch: --solution needs a number from 1, not '0'"},
    };
    for (const auto &r : refused) {
        std::vector<std::string> command = {companion, "watch"};
        command.insert(command.end(), r.words.begin(), r.words.end());
        const ProgramRun run_ = run(command, s.folder);
        // Status 2 for a wrong word, apart from status 1 for a refused puzzle or a missing
        // terminal.
        EXPECT_EQ(run_.status, 2) << r.words[0];
        // The message is followed by a line that points to watch's help.
        EXPECT_EQ(run_.err, "sudoku-puzzle: " + r.said + "\nTry 'sudoku-puzzle watch --help'.\n");
        EXPECT_EQ(run_.out, "");
        // In a terminal as well: nothing drawn.
        std::unique_ptr<Terminal> t = watch(s.folder, r.words);
        ASSERT_TRUE(t->waitForExit());
        EXPECT_TRUE(exitedWith(*t, 2));
        // Under a terminal too, watch ends before drawing: not one escape byte.
        EXPECT_EQ(t->output.find('\x1b'), std::string::npos) << r.words[0];
    }
}

}  // namespace
