/*
 * Helpers for end-to-end tests of a puzzle-solving program's screen. A piped run with scripted
 * keys yields a transcript, which framesOf cuts into frames: a step line, 20 board rows and the
 * solution banner then in force. The Terminal checks compare each frame row by row and test every
 * cell's colours. Process helpers read /proc to tell whether a child has ended, stopped or sleeps
 * in poll.
 */
#include "screens.h"

#include "scratch.h"

#include <gtest/gtest.h>

#include <ctype.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// The run goes through the shell, with keys and transcript as files in folder, and *status gets
// the shell's exit code.
std::string transcriptOf(const std::string &program, const std::string &folder, const std::string &keys, int *status)
{
    std::ofstream(folder + "/keys", std::ios::binary) << keys;
    const std::string command = "cd '" + folder + "' && '" + program + "' < keys > transcript";
    *status = WEXITSTATUS(system(command.c_str()));
    return readFile(folder + "/transcript");
}

// The puzzle text is a count, then that many row,column,value triples. Each cell is numbered row *
// 9 + column, so "2,3,4" gives 21. Reading stops at the first triple that does not parse.
std::set<int> givenCells(const std::string &puzzle)
{
    std::set<int> cells;
    std::istringstream in(puzzle);
    int count, row, column, value;
    char comma;
    in >> count;
    for (int i = 0; i < count && in >> row >> comma >> column >> comma >> value; ++i)
        cells.insert(row * 9 + column);
    return cells;
}

std::vector<Frame> framesOf(const std::string &transcript)
{
    std::vector<Frame> frames;
    std::string banner;
    size_t at = transcript.find("step: ");
    while (at != std::string::npos) {
        Frame frame;
        // The step line ends at the first space after "step: ", and the board's first row starts
        // at that space.
        const size_t boardStart = transcript.find(' ', at + 6);
        frame.stepLine = transcript.substr(at, boardStart - at);
        size_t line = boardStart;
        for (int i = 0; i < 20; ++i) {
            const size_t end = transcript.find('\n', line);
            frame.board.push_back(transcript.substr(line, end - line));
            line = end + 1;
        }
        frame.banner = banner;
        frames.push_back(frame);
        const size_t next = transcript.find("step: ", line);
        const size_t solution = transcript.find("Solution:", line);
        // With no later "Solution:", both finds give npos and the test fails. With a solution but
        // no later step, npos is the larger value, so the last frame still gets its banner. The
        // new banner is stored as this frame's ownBanner. Later frames inherit it as their banner.
        if (solution < next) {
            banner = transcript.substr(solution, transcript.find('\n', solution) - solution);
            frames.back().ownBanner = banner;
        }
        at = next;
    }
    return frames;
}

bool showsStep(const Terminal &t, const std::string &stepLine)
{
    // The screen counts as showing a step only once the cursor is parked at row 22, column 1 and
    // echo is off.
    return t.row(1) == stepLine && t.cursorAt(22, 1) && t.echoOff();
}

bool waitForStep(Terminal &t, const std::string &stepLine, int timeoutMs)
{
    return t.waitUntil([&] { return showsStep(t, stepLine); }, timeoutMs);
}

bool showsFrame(const Terminal &t, const Frame &frame)
{
    if (!showsStep(t, frame.stepLine))
        return false;
    for (int r = 0; r < 20; ++r)
        if (t.row(2 + r) != frame.board[r])
            return false;
    // Row 23 must show the banner from solutions found before this frame, which is empty before
    // the first.
    return t.row(22).empty() && t.row(23) == frame.banner && t.row(24).empty();
}

std::string screenText(const Terminal &t)
{
    int rows, columns;
    vterm_get_size(t.vt, &rows, &columns);
    std::string all;
    for (int row = 1; row <= rows; ++row)
        all += "\n|" + t.row(row);
    return all;
}

// Whether (row, column) holds a character of the value of an open cell that
// shows a digit: the value of board row r, field c stands on row 4 + 2r,
// columns 6 + 4c and 7 + 4c.
static bool showsPlacedDigit(const std::string &text, const std::set<int> &givens, int row, int column)
{
    // Example: row 8, column 11 gives field 1 of board row 2, cell 19. The digit is read from
    // 0-based index 10, which is column 11, the second of the field's two columns. A row too short
    // to reach it reads as a space, so the cell does not count as placed.
    if (row < 4 || row > 20 || row % 2 != 0 || column < 6 || column > 41 || (column - 6) % 4 >= 2)
        return false;
    const int field = (column - 6) / 4;
    const size_t digitAt = (size_t)(6 + 4 * field);
    const char digit = text.size() > digitAt ? text[digitAt] : ' ';
    return givens.count((row - 4) / 2 * 9 + field) == 0 && digit >= '1' && digit <= '9';
}

void expectColours(const Terminal &t, const std::set<int> &givens, int rows,
                   bool (*placed)(const VTermScreenCell &), bool (*plain)(const VTermScreenCell &),
                   const std::string &where)
{
    // An ASSERT here returns only from this function, which is why expectEveryFrame checks
    // HasFatalFailure after calling it.
    for (int row = 1; row <= rows; ++row) {
        const std::string text = t.row(row);
        for (int column = 1; column <= 80; ++column) {
            const VTermScreenCell got = t.cell(row, column);
            if (showsPlacedDigit(text, givens, row, column))
                ASSERT_TRUE(placed(got)) << where << " row " << row << " column " << column;
            else
                ASSERT_TRUE(plain(got)) << where << " row " << row << " column " << column;
        }
    }
}

void expectEveryFrame(Terminal &t, const SampleRun &s, int rows, bool (*placed)(const VTermScreenCell &),
                      bool (*plain)(const VTermScreenCell &), int firstMs, int stepMs)
{
    for (size_t i = 0; i < s.frames.size(); ++i) {
        const Frame &frame = s.frames[i];
        ASSERT_TRUE(waitForStep(t, frame.stepLine, i == 0 ? firstMs : stepMs))
            << frame.stepLine << "; the screen:" << screenText(t);
        ASSERT_TRUE(showsFrame(t, frame)) << frame.stepLine << "; the screen:" << screenText(t);
        expectColours(t, s.givens, rows, placed, plain, frame.stepLine);
        if (::testing::Test::HasFatalFailure())
            return;
        // The keys alternate between a space after even frames and "k" after odd ones.
        t.send(i % 2 ? "k" : " ");
    }
    // After the last frame, row 24 must show the prompt. Row 23 must report exactly 5 solutions,
    // with a time given to one decimal place.
    ASSERT_TRUE(t.waitUntil([&] { return t.row(24) == "Press any key to continue..."; }, stepMs));
    EXPECT_TRUE(std::regex_match(t.row(23), std::regex("Total 5 solutions found in \\d+\\.\\d seconds")))
        << t.row(23);
}

testing::AssertionResult endsWithMessage(Terminal &t, const std::string &message, int timeoutMs)
{
    // The checks run in order: ended within the time, exit status 1, row 1 showing the message,
    // terminal modes restored.
    if (!t.waitForExit(timeoutMs))
        return testing::AssertionFailure() << "still running; row 1 shows " << t.row(1);
    if (!exitedWith(t, 1))
        return testing::AssertionFailure() << "ended with wait status " << t.status << ", not by exit with 1";
    if (t.row(1) != message)
        return testing::AssertionFailure() << "row 1 shows " << t.row(1);
    if (!t.modesAsFound())
        return testing::AssertionFailure() << "terminal modes not as found";
    return testing::AssertionSuccess();
}

testing::AssertionResult endsByEscape(Terminal &t, const std::string &keys, int timeoutMs)
{
    t.send(keys);
    if (!t.waitForExit(timeoutMs))
        return testing::AssertionFailure() << "still running after Escape";
    if (!exitedWith(t, 1))
        return testing::AssertionFailure() << "ended with wait status " << t.status << ", not by exit with 1";
    if (!t.modesAsFound())
        return testing::AssertionFailure() << "terminal modes not as found";
    if (!t.penIsDefault())
        return testing::AssertionFailure() << "colours in force not the terminal's own";
    return testing::AssertionSuccess();
}

// The first case has no puzzle text, so folderFor gives an empty scratch folder. The second places
// 5 twice in row 0.
const RefusedPuzzle refusedPuzzles[2] = {
    {"no file", nullptr, "cannot open the file data4_6.txt!!"},
    {"invalid", "2\n0,0,5\n0,8,5\n", "The input configuration is invalid!"},
};

std::string folderFor(const RefusedPuzzle &refused)
{
    return refused.puzzle ? puzzleFolder(refused.puzzle) : scratchFolder("puzzle");
}

bool exitedWith(const Terminal &t, int status)
{
    return WIFEXITED(t.status) && WEXITSTATUS(t.status) == status;
}

SampleRun sampleRun(const std::string &program)
{
    SampleRun run;
    const std::string &puzzle = samplePuzzleText();
    run.folder = puzzleFolder(puzzle);
    run.givens = givenCells(puzzle);
    // The 400 piped 'k' keys answer every wait of the run. Its status goes to pipedStatus.
    run.frames = framesOf(transcriptOf(program, run.folder, std::string(400, 'k'), &run.pipedStatus));
    return run;
}

pid_t childOf(pid_t shell)
{
    const std::string children = readFile("/proc/" + std::to_string(shell) + "/task/" +
                                          std::to_string(shell) + "/children");
    // The children file lists child ids separated by spaces, and stoi takes the first. When the
    // file reads empty, the result is -1.
    return children.empty() ? -1 : (pid_t)std::stoi(children);
}

char processState(pid_t pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name in parentheses can itself hold spaces or ')', so the search starts from the
    // last ')'. For example, "123 (a b) S 1" gives 'S'. An unreadable or short file gives '?'.
    const size_t end = stat.rfind(')');
    return end == std::string::npos || end + 2 >= stat.size() ? '?' : stat[end + 2];
}

bool ended(pid_t pid)
{
    const char state = processState(pid);
    // A 'Z' process has ended but has not yet been reaped.
    return state == '?' || state == 'Z';
}

bool sleepsInPoll(pid_t pid)
{
    if (processState(pid) != 'S')
        return false;
    // /proc/PID/syscall starts with the number of the call it is blocked in.
    const std::string call = readFile("/proc/" + std::to_string(pid) + "/syscall");
    const long number = call.empty() || !isdigit((unsigned char)call[0]) ? -1 : std::stol(call);
#ifdef SYS_poll
    if (number == SYS_poll)
        return true;
#endif
    return number == SYS_ppoll;
}

bool screenShows(const Terminal &t, const std::string &text)
{
    int rows, columns;
    vterm_get_size(t.vt, &rows, &columns);
    for (int row = 1; row <= rows; ++row)
        if (t.row(row).find(text) != std::string::npos)
            return true;
    return false;
}
