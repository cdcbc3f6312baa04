#ifndef COMPANION_COMMANDS_H
#define COMPANION_COMMANDS_H

#include <stdint.h>

// The companion's commands. Each takes the words after its name and returns
// the exit status: 0 done, 1 the input was refused, 2 a usage error.

int runImport(int argc, char **argv);
int runCheck(int argc, char **argv);
int runTrace(int argc, char **argv);

// How many steps a count may walk before it says "more than": a few seconds
// of counting at the placement rule's speed.
const int64_t stepBudget = 50000000;

// The budget for check and trace: stepBudget, unless the tests ask for a
// smaller one through SUDOKU_PUZZLE_STEP_BUDGET.
int64_t countingBudget(void);

#endif
