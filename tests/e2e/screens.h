#ifndef TESTS_E2E_SCREENS_H
#define TESTS_E2E_SCREENS_H

// What each step of a run puts on screen, taken from the program's plain
// transcript, and the puzzle folders the runs start in.

#include "puzzles.h"
#include "terminal.h"
#include "text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// The program with keys and output on plain files: its own text, as it stands.
std::string transcriptOf(const std::string &program, const std::string &folder, const std::string &keys,
                         int *status);

// Cell numbers of the givens of a puzzle.
std::set<int> givenCells(const std::string &puzzle);

struct Frame {
    std::string stepLine;
    std::vector<std::string> board;  // the 20 lines of the board view
    std::string banner;              // what row 23 holds while this step shows
    std::string ownBanner;           // at a solution step, the banner the stepper writes
                                     // for it after its key press; "" otherwise
};

// Splits a plain transcript into what each step puts on screen.
std::vector<Frame> framesOf(const std::string &transcript);

// The step is drawn and the program waits for its key, the keyboard taken:
// a key sent now is read, not echoed.
bool showsStep(const Terminal &t, const std::string &stepLine);
// Reads output until showsStep holds; false after timeoutMs.
bool waitForStep(Terminal &t, const std::string &stepLine, int timeoutMs = 5000);

// showsStep, and every other row shows the frame: the board, the banner, and
// rows 22 and 24 blank.
bool showsFrame(const Terminal &t, const Frame &frame);

// The screen's rows, one a line, for a failure message.
std::string screenText(const Terminal &t);

// A fresh folder holding the sample puzzle, its givens, and what each step
// shows when the given program runs it with keys to spare (that run must
// end with status 0).
struct SampleRun {
    std::string folder;
    std::set<int> givens;
    std::vector<Frame> frames;
    int pipedStatus = -1;
};
SampleRun sampleRun(const std::string &program);

// Puzzle folders the program refuses before drawing any board.
struct RefusedPuzzle {
    const char *name;
    const char *puzzle;  // null: no file at all
    const char *message;  // what row 1 then shows
};
extern const RefusedPuzzle refusedPuzzles[2];
std::string folderFor(const RefusedPuzzle &refused);

// The program ended by exit with this status.
bool exitedWith(const Terminal &t, int status);

// Checks the colours of rows 1 to `rows`: the two characters of every open
// cell's digit must pass `placed`, every other cell `plain`.
void expectColours(const Terminal &t, const std::set<int> &givens, int rows,
                   bool (*placed)(const VTermScreenCell &), bool (*plain)(const VTermScreenCell &),
                   const std::string &where);

// Walks the sample run in t to its final prompt: each step must show its
// frame, colours included, before the next key goes. The first step may take
// firstMs to appear, every later one stepMs.
void expectEveryFrame(Terminal &t, const SampleRun &s, int rows, bool (*placed)(const VTermScreenCell &),
                      bool (*plain)(const VTermScreenCell &), int firstMs = 5000, int stepMs = 5000);

// The program ended by itself with status 1, row 1 holding the message, and
// left the terminal's modes as it found them.
testing::AssertionResult endsWithMessage(Terminal &t, const std::string &message, int timeoutMs = 5000);

// Sends `keys` (Escape), then: the program ended with status 1 and left the
// terminal's modes and colours as it found them.
testing::AssertionResult endsByEscape(Terminal &t, const std::string &keys = "\x1b", int timeoutMs = 5000);

// The process id of a shell's (first) child; -1 when it has none.
pid_t childOf(pid_t shell);

// The state letter of a process in /proc (R, S, T, Z ...); '?' once it is gone.
char processState(pid_t pid);

// The process has ended: a zombie, or gone.
bool ended(pid_t pid);

// The process sleeps in poll: it has done what it had to and waits for what
// it polls (a key, a signal).
bool sleepsInPoll(pid_t pid);

// Some row of the screen holds this text.
bool screenShows(const Terminal &t, const std::string &text);

#endif
