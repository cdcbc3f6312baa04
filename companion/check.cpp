// check [FILE | -]: the stepper's verdict on a puzzle file, why, and the size of
// the search it would walk.

#include "cli.h"
#include "commands.h"
#include "diagnose.h"
#include "output.h"
#include "puzzle_file.h"
#include "walk.h"

#include <inttypes.h>

int runCheck(int argc, char **argv)
{
    int operands = 0;
    const WordsResult words = readWords("check", argc, argv, nullptr, 0, nullptr, &operands);
    if (words != WORDS_READ)
        return words == WORDS_HELP ? SHOW_HELP : 2;
    if (operands > 1)
        return usageError("check", "too many arguments: one FILE at most");
    const char *path = operands == 1 ? argv[0] : puzzleFileName;
    Puzzle puzzle;
    const int accepted = diagnosePuzzle(path, &puzzle);
    outputWhenReaderGone(accepted ? 0 : 1);  // the verdict stays the status
    if (!accepted) {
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
