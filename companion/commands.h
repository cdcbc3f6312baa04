#ifndef COMPANION_COMMANDS_H
#define COMPANION_COMMANDS_H

#include <stdint.h>

// The companion's commands. Each takes the words after its name and returns
// the exit status: 0 done, 1 the input was refused, 2 a usage error (said on
// standard error), or SHOW_HELP when --help stands among its options, for
// main to print the command's help.

enum { SHOW_HELP = -1 };

int runImport(int argc, char **argv);
int runCheck(int argc, char **argv);
int runTrace(int argc, char **argv);
int runSurvey(int argc, char **argv);
int runWatch(int argc, char **argv);

// How many steps a count may walk before it says "more than": a few seconds
// of counting at the placement rule's speed.
const int64_t stepBudget = 50000000;

// The budget of check, trace and import's summary: stepBudget, unless
// SUDOKU_PUZZLE_STEP_BUDGET sets another (the tests set a smaller one to get
// their verdicts quickly).
int64_t countingBudget(void);

#endif
