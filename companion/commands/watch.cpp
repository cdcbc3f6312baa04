// watch [--step N | --solution K] [FILE | -]: the stepper's search as a
// full-screen view to go through at will: step by step, back, by the
// hundred, to a solution, a dead end or any step, or played at a pace, with
// what each step does in trace's words beside the board.

#include "commands.h"
#include "counting.h"
#include "messages.h"
#include "puzzle_check.h"
#include "puzzle_file.h"
#include "runtime.h"
#include "watch_control.h"
#include "watch_model.h"
#include "watch_session.h"

#include <inttypes.h>
#include <string.h>

namespace {

// Both options take a number, and their order here must match the enum below, which indexes values
// and lastAt by option.
const Option options[] = {
    {"--step", nullptr, NUMBER_VALUE, "N", "open at step N (0 is the first)", nullptr},
    {"--solution", nullptr, NUMBER_VALUE, "K", "open at the step of the K-th solution", nullptr},
};
enum { STEP, SOLUTION, OPTION_COUNT };

// The move the options ask to open with; 0 when none, 2 after a usage error.
int openingAsked(const char *const values[OPTION_COUNT], const int lastAt[OPTION_COUNT], Move *opening)
{
    // lastAt holds where each option last appeared, so with both given the later one decides:
    // "--solution 2 --step 5" opens at step 5. A tie goes to STEP, whose value is then checked for
    // null.
    const int which = lastAt[SOLUTION] > lastAt[STEP] ? SOLUTION : STEP;  // the last word wins
    const char *const value = values[which];
    if (value == nullptr)
        return 0;
    if (which == STEP) {
        // positiveCount gives 0 for text it refuses, so "0" is tested apart to tell a real step 0
        // from bad text: "abc" yields 0, is not "0", and is a usage error.
        const int64_t step = strcmp(value, "0") == 0 ? 0 : positiveCount(value, INT64_MAX);
        if (step == 0 && strcmp(value, "0") != 0)
            return numberUsageError("watch", "--step", "a step number, 0 or more", value, INT64_MAX);
        *opening = Move{MOVE_TO_STEP, step, 0};
    } else {
        // Solutions count from 1, so a 0 here always means the text was refused.
        const int64_t solution = positiveCount(value, INT64_MAX);
        if (solution == 0)
            return numberUsageError("watch", "--solution", "a number from 1", value, INT64_MAX);
        *opening = Move{MOVE_TO_SOLUTION, solution, 0};
    }
    // 1 tells the caller that opening has been filled in.
    return 1;
}

// Reports an opening move that the search cannot reach, naming the furthest step and, for
// --solution, how many solutions were counted.
int pastTheEnd(const WatchModel *m, const Move *opening, const char *value)
{
    const int64_t last = modelFurthest(m);
    if (opening->kind == MOVE_TO_STEP)
        return usageError("watch", "--step %s is past the end: the search's last step is %" PRId64, value, last);
    const int64_t solutions = countedSolutions(m);
    return usageError("watch", "--solution %s is past the end: the search has %" PRId64 " solution%s, and its last step is %" PRId64,
                      value, solutions, plural(solutions), last);
}

int runWatch(int argc, char **argv)
{
    const char *values[OPTION_COUNT];
    int operands = 0, lastAt[OPTION_COUNT];
    // readWords fills values and lastAt for each option and counts the operands; help and usage
    // errors end the command here.
    const WordsResult words = readWords("watch", argc, argv, options, OPTION_COUNT, values, &operands, lastAt);
    if (words != WORDS_READ)
        return words == WORDS_HELP ? SHOW_HELP : 2;
    Move opening;
    // Checked before the file is read, so a bad number is reported even when the file would also
    // fail.
    const int asked = openingAsked(values, lastAt, &opening);
    if (asked == 2)
        return 2;
    const char *const path = puzzleFileOperand("watch", operands, argv);
    if (path == nullptr)
        return 2;
    // Static storage, kept past the return of runWatch.
    static Puzzle puzzle;
    if (!diagnosePuzzle(path, &puzzle))
        return 1;
    static WatchModel model;
    const int64_t budget = countingBudget();
    // The model must be started before movePastTheEnd, which searches it up to the budget.
    modelStart(&model, puzzle.board, puzzle.openCount, puzzle.openCells);
    // The end is tested before the terminal, so an unreachable --step or --solution is a usage
    // error (2) even without a screen.
    if (asked && movePastTheEnd(&model, &opening, budget))
        return pastTheEnd(&model, &opening, values[lastAt[SOLUTION] > lastAt[STEP] ? SOLUTION : STEP]);
    // With the puzzle from standard input, the keys come from the terminal.
    const int keys = strcmp(path, "-") != 0 || keysFromConsole();
    if (!keys || !interactiveConsole()) {
        sayPlain("watch needs a terminal for its keys and its screen; '" TOOL_NAME
                 " trace' writes the same search as text");
        return 1;
    }
    // The opening move is handed on only when an option asked for one; otherwise the session gets
    // null.
    return watchSession(&model, budget, asked ? &opening : nullptr);
}

}  // namespace

const Command watchCommand = {
    "watch",
    runWatch,
    "[--step N | --solution K] [FILE | -]",
    "the stepper's search on screen, to go back, jump and play",
    "Shows the search of FILE (data4_6.txt when not given, - for standard\n"
    "input) full screen, in a terminal of at least 80 x 24: each step as the\n"
    "stepper draws it in rows 1 to 21, a solution's banner under its own step,\n"
    "and beside the board the status (the step of how many, the depth, the\n"
    "solutions and the dead ends so far of their totals, the pace while\n"
    "playing, what the last key found) and what the step does in trace's\n"
    "words; a taller window shows more of the words below. With -, the puzzle\n"
    "is read to its end and the keys come from the terminal.\n"
    "\n"
    "{watch-keys}"
    "\n"
    "Play is paused while the key list is open and goes on when it closes.\n"
    "The search is counted on while keys are awaited and while playing, up to\n"
    "{budget} steps as check counts; End goes no further than that, g and the\n"
    "other keys go on. In the background (a job of the shell) watch draws\n"
    "nothing; fg draws the whole view again.\n",
    options,
    OPTION_COUNT,
    "--step or --solution past the end of the search is a usage error that\n"
    "names its last step; beyond the budget, watch walks there as g does.\n"
    "Exit status 1, with nothing drawn, when the stepper would refuse FILE or\n"
    "standard input or output is not a terminal.\n",
};
