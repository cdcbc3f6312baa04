// trace [--steps N | --all] [FILE | -]: the stepper's search as text, one line a
// step, numbered as the stepper numbers its steps. A line tells what the key
// press at that step leads to, up to the next step: the digits refused in the
// step's cell and why, the digit placed, or a dead end and the steps the
// search goes back to. A search longer than the budget stops there, with a
// line that says so.

#include "cli.h"
#include "commands.h"
#include "diagnose.h"
#include "output.h"
#include "puzzle_file.h"
#include "walk.h"

#include <errno.h>
#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

struct Line {
    bool fresh;  // just after a colon: the next item needs no separator
};

void item(Line *line)
{
    say(line->fresh ? " " : "; ");
    line->fresh = false;
}

void refused(int digit, Conflict c)
{
    if (c.place == IN_BOX)
        say("%d refused, in the box at (%d,%d)", digit, c.row, c.column);
    else
        say("%d refused, in %s %d at (%d,%d)", digit, placeName(c.place), c.place == IN_ROW ? c.row : c.column,
            c.row, c.column);
}

void told(void *context, const WalkEvent *e)
{
    Line *line = (Line *)context;
    switch (e->kind) {
    case WALK_STEP:
        say("%sstep %" PRId64 ": depth %d", e->step == 0 ? "" : "\n", e->step, e->depth);
        if (e->solution != 0) {
            say(", solution %" PRId64, e->solution);
            line->fresh = false;
        } else {
            say(", cell (%d,%d):", e->row, e->column);
            line->fresh = true;
        }
        break;
    case WALK_REFUSED:
        item(line);
        refused(e->digit, e->conflict);
        break;
    case WALK_PLACED:
        item(line);
        say("%d placed", e->digit);
        break;
    case WALK_EXHAUSTED:
        item(line);
        say("dead end");
        break;
    case WALK_BACK:
        item(line);
        say("back to step %" PRId64 ", cell (%d,%d):", e->step, e->row, e->column);
        line->fresh = true;
        break;
    }
}

const char *plural(int64_t n)
{
    return n == 1 ? "" : "s";
}

// "--steps N": N a whole number from 1 on, in digits only.
int readSteps(const char *text, int64_t *steps)
{
    if (*text < '0' || *text > '9')
        return 0;
    char *end = nullptr;
    errno = 0;
    const long long n = strtoll(text, &end, 10);
    if (*end != '\0' || errno == ERANGE || n < 1)
        return 0;
    *steps = (int64_t)n;
    return 1;
}

const OptionSpec options[] = {
    {"--steps", nullptr, 1},
    {"--all", nullptr, 0},
};
enum { STEPS, ALL };

}  // namespace

int runTrace(int argc, char **argv)
{
    const char *values[2];
    int operands = 0, lastAt[2];
    const WordsResult words = readWords("trace", argc, argv, options, 2, values, &operands, lastAt);
    if (words != WORDS_READ)
        return words == WORDS_HELP ? SHOW_HELP : 2;
    if (operands > 1)
        return usageError("trace", "too many arguments: one FILE at most");
    int64_t budget = countingBudget();
    if (values[STEPS] != nullptr && !readSteps(values[STEPS], &budget))
        return usageError("trace", "--steps needs a number of steps, 1 or more, not '%s'", values[STEPS]);
    if (lastAt[ALL] > lastAt[STEPS])  // the last word wins
        budget = INT64_MAX;
    const char *path = operands == 1 ? argv[0] : puzzleFileName;
    static Puzzle puzzle;
    if (!diagnosePuzzle(path, &puzzle))
        return 1;
    static Walk walk;
    walkStart(&walk, puzzle.board, puzzle.openCount, puzzle.openCells);
    Line line = {false};
    while (walk.facts.step < budget && walkNext(&walk, told, &line))
        continue;  // the observer writes each line as the walk goes
    const WalkFacts &f = walk.facts;
    if (f.over) {
        item(&line);
        say("search complete: %" PRId64 " step%s, %" PRId64 " solution%s\n", f.step, plural(f.step), f.solutions,
            plural(f.solutions));
    } else {
        const int64_t solutions = f.solutions - f.solution;  // among the steps traced
        say("\ntrace stopped at its budget, before step %" PRId64 " (%" PRId64
            " solution%s so far); the search goes on: --steps N or --all traces further\n",
            f.step, solutions, plural(solutions));
    }
    outputDone();
    return 0;
}
