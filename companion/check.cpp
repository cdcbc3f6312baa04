// check [FILE]: the stepper's verdict on a puzzle file, why, and the size of
// the search it would walk.

#include "commands.h"
#include "diagnose.h"
#include "output.h"
#include "puzzle_file.h"
#include "walk.h"

#include <inttypes.h>
#include <stdlib.h>

int64_t countingBudget(void)
{
    const char *asked = getenv("SUDOKU_PUZZLE_STEP_BUDGET");
    const long long budget = asked != nullptr ? atoll(asked) : 0;
    return budget > 0 ? (int64_t)budget : stepBudget;
}

int runCheck(int argc, char **argv)
{
    if (argc > 1)
        return 2;
    const char *path = argc == 1 ? argv[0] : puzzleFileName;
    Puzzle puzzle;
    if (!diagnosePuzzle(path, &puzzle)) {
        say("%s: refused: the stepper stops before its search\n", path);
        outputDone();
        return 1;
    }
    say("%s: accepted: %d given%s, %d open cell%s\n", path, puzzle.givens, puzzle.givens == 1 ? "" : "s",
        puzzle.openCount, puzzle.openCount == 1 ? "" : "s");
    outputDone();  // said before a count that may take seconds
    const int64_t budget = countingBudget();
    const SearchCount count = countSearch(puzzle.board, puzzle.openCount, puzzle.openCells, budget);
    if (count.complete)
        say("steps: %" PRId64 "\nsolutions: %" PRId64 "\nkey presses: %" PRId64 "\n", count.steps, count.solutions,
            count.steps + 1);
    else
        say("steps: more than %" PRId64 " (counting stopped there)\nsolutions: %" PRId64
            " or more\nkey presses: more than %" PRId64 "\n",
            budget, count.solutions, budget + 1);
    outputDone();
    return 0;
}
