// trace [--steps N | --all] [--csv] [FILE | -]: the stepper's search as text, one line a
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

// --csv: a line a step of what its cell got, for those who plot the search.
struct CsvLine {
    int64_t step;
    int depth, row, column;  // row -1 at a solution step
    int digit;               // placed in the step's cell; 0 for none
    int deadEnd;
};

void toldForCsv(void *context, const WalkEvent *e)
{
    CsvLine *line = (CsvLine *)context;
    if (e->kind == WALK_STEP)
        *line = CsvLine{e->step, e->depth, e->row, e->column, 0, 0};
    const bool ownCell = e->row == line->row && e->column == line->column && line->row >= 0;
    if (ownCell && e->kind == WALK_PLACED)
        line->digit = e->digit;
    else if (ownCell && e->kind == WALK_EXHAUSTED)
        line->deadEnd = e->deadEnd;
}

void sayCsvLine(const CsvLine *line)
{
    if (line->row < 0) {
        say("%" PRId64 ",%d,,,,solution\n", line->step, line->depth);
        return;
    }
    say("%" PRId64 ",%d,%d,%d,", line->step, line->depth, line->row, line->column);
    if (line->digit != 0)
        say("%d,placed\n", line->digit);
    else
        say(",%s\n", line->deadEnd ? "dead end" : "no digit left");
}

void traceCsv(Walk *walk, int64_t budget)
{
    say("step,depth,row,column,digit,what\n");
    CsvLine line = {};
    while (walk->facts.step < budget) {
        const bool more = walkNext(walk, toldForCsv, &line);
        sayCsvLine(&line);
        if (!more)
            break;
    }
    if (!walk->facts.over)
        sayNote("trace stopped at its budget, before step %" PRId64 "; the search goes on: --steps N or --all traces further",
                walk->facts.step);
}

const Option options[] = {
    {"--steps", nullptr, NUMBER_VALUE, "N", "stop after N steps instead", nullptr},
    {"--all", nullptr, NO_VALUE, nullptr, "go on to the end of the search", nullptr},
    {"--csv", nullptr, NO_VALUE, nullptr,
     "comma-separated values, a line a step after a header row:\n"
     "step,depth,row,column,digit,what; what is placed (the digit\n"
     "placed in the step's cell), dead end or solution",
     nullptr},
};
enum { STEPS, ALL, CSV, OPTION_COUNT };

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
            return numberUsageError("trace", "--steps", "a number of steps, 1 or more", values[STEPS], INT64_MAX);
    }
    if (lastAt[ALL] > lastAt[STEPS])  // the last word wins
        budget = INT64_MAX;
    static Puzzle puzzle;
    if (!diagnosePuzzle(path, &puzzle))
        return 1;
    static Walk walk;
    walkStart(&walk, puzzle.board, puzzle.openCount, puzzle.openCells);
    if (values[CSV] != nullptr) {
        traceCsv(&walk, budget);
        outputDone();
        return 0;
    }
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
    "[--steps N | --all] [--csv] [FILE | -]",
    "the stepper's search, one line a step",
    "Writes the search of FILE (data4_6.txt when not given, - for standard\n"
    "input) as text, one line a step, numbered as the stepper numbers its\n"
    "steps: the digits refused in the step's cell and why, the digit placed,\n"
    "or a dead end (a cell that admits no digit) or a cell with no digit left,\n"
    "and the step the search goes back to. It stops after {budget} steps, as\n"
    "check does, with a line that says so (with --csv, a note on standard\n"
    "error).\n",
    options,
    OPTION_COUNT,
    nullptr,
};
