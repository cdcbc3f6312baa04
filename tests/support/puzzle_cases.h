#ifndef TESTS_PUZZLE_CASES_H
#define TESTS_PUZZLE_CASES_H

// Puzzle files and what the stepper's loader makes of them: shared by the
// loader's own tests and the tests of the companion's check.

#include <vector>

struct PuzzleCell {
    int row, column, value;
};

struct PuzzleCase {
    const char *name;
    const char *file;
    int valid;                      // the stepper starts its search
    std::vector<PuzzleCell> cells;  // cells that must hold these values
    int openCount;
    const char *where;              // "LINE:COLUMN" of the first error, "" when valid
};

extern const std::vector<PuzzleCase> puzzleCases;

#endif
