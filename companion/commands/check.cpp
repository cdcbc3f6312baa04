// check [FILE | -]: the stepper's verdict on a puzzle file, why, and the
// size of the search it would walk.

#include "commands.h"
#include "counting.h"
#include "messages.h"
#include "puzzle_check.h"
#include "puzzle_file.h"
#include "report.h"
#include "sample_place.h"
#include "walk.h"

#include <errno.h>
#include <inttypes.h>
#include <string.h>

namespace {

enum { SOLUTIONS_SHOWN = 5 };

struct FirstSolutions {
    int64_t steps[SOLUTIONS_SHOWN];
    int count;
};

void sayFirstSolutions(const FirstSolutions *first, const SearchCount *count, int64_t budget)
{
    say("solutions at steps:");
    for (int i = 0; i < first->count; ++i)
        say("%s %" PRId64, i == 0 ? "" : ",", first->steps[i]);
    if (first->count == 0)
        say(" none");
    // Cut at the budget, more solutions are known only when more were counted.
    if (!count->complete && count->solutions == first->count)
        say(" within the first %" PRId64 " step%s", budget, plural(budget));
    else if (!count->complete)
        say(", and more");
    else if (count->solutions > first->count)
        say(", and %" PRId64 " more", count->solutions - first->count);
    say("\n");
}

// The size of the search: steps, solutions and key presses as the stepper
// counts them, the dead ends and the deepest step, and where the first
// solutions come.
void sayTheSearch(const Puzzle *p)
{
    const int64_t budget = countingBudget();
    static Walk walk;
    walkStart(&walk, p->board, p->openCount, p->openCells);
    FirstSolutions first;
    const SearchCount count = countWalkNoting(&walk, budget, first.steps, SOLUTIONS_SHOWN, &first.count);
    if (count.complete) {
        say("steps: %" PRId64 "\nsolutions: %" PRId64 "\nkey presses: %" PRId64 "\ndead ends: %" PRId64
            "\ndeepest: %d\n",
            count.steps, count.solutions, keyPresses(count.steps), count.deadEnds, count.deepest);
    } else {
        say("steps: more than %" PRId64 " (counting stopped there)\nsolutions: %" PRId64
            " or more\nkey presses: more than %" PRId64 "\ndead ends: %" PRId64 " or more\ndeepest: %d%s\n",
            budget, count.solutions, keyPresses(budget), count.deadEnds, count.deepest,
            count.deepest == p->openCount ? "" : " or more");
    }
    sayFirstSolutions(&first, &count, budget);
}

// No puzzle file here: an installed user may not know where the sample went.
void noteWhereTheSampleIs(void)
{
    char sample[4096];
    if (findInstalledSample(sample, sizeof sample))
        sayNote("the sample puzzle is %s; copy it here, or make a puzzle file with '" TOOL_NAME
                " import GRID -o %s'",
                sample, puzzleFileName);
}

int runCheck(int argc, char **argv)
{
    int operands = 0;
    const WordsResult words = readWords("check", argc, argv, nullptr, 0, nullptr, &operands);
    if (words != WORDS_READ)
        return words == WORDS_HELP ? SHOW_HELP : 2;
    const char *const path = puzzleFileOperand("check", operands, argv);
    if (path == nullptr)
        return 2;
    static Puzzle puzzle;
    const int accepted = diagnosePuzzle(path, &puzzle);
    if (puzzle.openError == ENOENT && strcmp(path, puzzleFileName) == 0)
        noteWhereTheSampleIs();
    outputWhenReaderGone(accepted ? 0 : 1);  // the verdict stays the status
    if (!accepted) {
        say("%s: refused: the stepper stops before its search\n", path);
        outputDone();
        return 1;
    }
    say("%s: accepted: %d given%s, %d open cell%s\n", path, puzzle.givens, plural(puzzle.givens), puzzle.openCount,
        plural(puzzle.openCount));
    outputDone();  // said before a count that may take seconds
    sayTheSearch(&puzzle);
    outputDone();
    return 0;
}

}  // namespace

const Command checkCommand = {
    "check",
    runCheck,
    "[FILE | -]",
    "the stepper's verdict on FILE, why, and its search's size",
    "Reads FILE (data4_6.txt when not given, - for standard input) exactly as\n"
    "sudoku-stepper does. Exit status 0 when the stepper would start its\n"
    "search: then the steps, solutions, key presses, dead ends, the deepest\n"
    "step and the steps of the first solutions are printed. Exit status 1 when\n"
    "it would stop with a message: FILE:LINE:COLUMN: error: says why. Warnings\n"
    "name what the stepper accepts but was probably not meant.\n",
    nullptr,
    0,
    nullptr,
};
