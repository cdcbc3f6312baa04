// watch [FILE | -]: the stepper's search as a full-screen view to go through
// at will: step by step, back, by the hundred, to a solution, a dead end or
// any step, or played at a pace, with what each step does in trace's words.

#include "commands.h"
#include "counting.h"
#include "messages.h"
#include "puzzle_check.h"
#include "puzzle_file.h"
#include "runtime.h"
#include "watch_session.h"

#include <string.h>

namespace {

int runWatch(int argc, char **argv)
{
    int operands = 0;
    const WordsResult words = readWords("watch", argc, argv, nullptr, 0, nullptr, &operands);
    if (words != WORDS_READ)
        return words == WORDS_HELP ? SHOW_HELP : 2;
    const char *const path = puzzleFileOperand("watch", operands, argv);
    if (path == nullptr)
        return 2;
    static Puzzle puzzle;
    if (!diagnosePuzzle(path, &puzzle))
        return 1;
    // With the puzzle from standard input, the keys come from the terminal.
    const int keys = strcmp(path, "-") != 0 || keysFromConsole();
    if (!keys || !interactiveConsole()) {
        sayPlain("watch needs a terminal for its keys and its screen; '" TOOL_NAME
                 " trace' writes the same search as text");
        return 1;
    }
    return watchSession(puzzle.board, puzzle.openCount, puzzle.openCells, countingBudget());
}

}  // namespace

const Command watchCommand = {
    "watch",
    runWatch,
    "[FILE | -]",
    "the stepper's search on screen, to go back, jump and play",
    "Shows the search of FILE (data4_6.txt when not given, - for standard\n"
    "input) full screen, in a terminal of at least 80 x 24: each step as the\n"
    "stepper draws it, a solution's banner under its own step, a status line\n"
    "(the step of how many, the depth, the solutions and the dead ends so far)\n"
    "and what the step does in trace's words. With -, the puzzle is read to its\n"
    "end and the keys come from the terminal.\n"
    "\n"
    "{watch-keys}"
    "\n"
    "The search is counted on while keys are awaited, up to {budget} steps as\n"
    "check counts; End goes no further than that, g and the other keys go on.\n"
    "Exit status 1, with nothing drawn, when the stepper would refuse FILE or\n"
    "standard input or output is not a terminal.\n",
    nullptr,
    0,
    nullptr,
};
