// trace [--steps N | --all] [FILE | -]: the stepper's search as text, one line a
// step, numbered as the stepper numbers its steps. A line tells what the key
// press at that step leads to, up to the next step: the digits refused in the
// step's cell and why, the digit placed, or a cell out of digits and the steps
// the search goes back to (trace_words.h has the words). A search longer than
// the budget stops there, with a line that says so.

#include "commands.h"
#include "counting.h"
#include "messages.h"
#include "puzzle_check.h"
#include "puzzle_file.h"
#include "report.h"
#include "search_words.h"
#include "walk.h"

#include <inttypes.h>
#include <stdio.h>

namespace {

struct Line {
    int afterColon;  // the words so far end in a colon
};

void told(void *context, const WalkEvent *e)
{
    Line *line = (Line *)context;
    if (e->kind == WALK_STEP)
        say("%sstep %" PRId64 ": depth %d, ", e->step == 0 ? "" : "\n", e->step, e->depth);
    char words[EVENT_WORDS_MAX];
    eventWords(e, &line->afterColon, words);
    say("%s", words);
}

const Option options[] = {
    {"--steps", nullptr, NUMBER_VALUE, "N", "stop after N steps instead", nullptr},
    {"--all", nullptr, NO_VALUE, nullptr, "go on to the end of the search", nullptr},
};
enum { STEPS, ALL, OPTION_COUNT };

int runTrace(int argc, char **argv)
{
    const char *values[OPTION_COUNT];
    int operands = 0, lastAt[OPTION_COUNT];
    const WordsResult words = readWords("trace", argc, argv, options, OPTION_COUNT, values, &operands, lastAt);
    if (words != WORDS_READ)
        return words == WORDS_HELP ? SHOW_HELP : 2;
    const char *const path = puzzleFileOperand("trace", operands, argv);
    if (path == nullptr)
        return 2;
    int64_t budget = countingBudget();
    if (values[STEPS] != nullptr) {
        budget = positiveCount(values[STEPS], INT64_MAX);
        if (budget == 0)
            return usageError("trace", "--steps needs a number of steps, 1 or more, not '%s'", values[STEPS]);
    }
    if (lastAt[ALL] > lastAt[STEPS])  // the last word wins
        budget = INT64_MAX;
    static Puzzle puzzle;
    if (!diagnosePuzzle(path, &puzzle))
        return 1;
    static Walk walk;
    walkStart(&walk, puzzle.board, puzzle.openCount, puzzle.openCells);
    Line line = {0};
    while (walk.facts.step < budget && walkNext(&walk, told, &line))
        continue;  // the observer writes each line as the walk goes
    const WalkFacts &f = walk.facts;
    if (f.over) {
        char words[EVENT_WORDS_MAX];
        searchCompleteWords(f.step, f.solutions, &line.afterColon, words);
        say("%s\n", words);
    } else {
        const int64_t solutions = f.solutions - f.solution;  // among the steps traced
        say("\ntrace stopped at its budget, before step %" PRId64 " (%" PRId64
            " solution%s so far); the search goes on: --steps N or --all traces further\n",
            f.step, solutions, plural(solutions));
    }
    outputDone();
    return 0;
}

}  // namespace

const Command traceCommand = {
    "trace",
    runTrace,
    "[--steps N | --all] [FILE | -]",
    "the stepper's search, one line a step",
    "Writes the search of FILE (data4_6.txt when not given, - for standard\n"
    "input) as text, one line a step, numbered as the stepper numbers its\n"
    "steps: the digits refused in the step's cell and why, the digit placed,\n"
    "or a dead end (a cell that admits no digit) or a cell with no digit left,\n"
    "and the step the search goes back to. It stops after {budget} steps, as\n"
    "check does, with a line that says so.\n",
    options,
    OPTION_COUNT,
    nullptr,
};
