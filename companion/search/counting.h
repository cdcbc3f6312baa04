#ifndef COMPANION_COUNTING_H
#define COMPANION_COUNTING_H

// How far the companion counts a search, and what a count means to the
// person at the keys.

#include <stdint.h>

// How many steps a count may walk before it says "more than": about two
// seconds of counting the empty grid's search on the machine it was set on.
const int64_t stepBudget = 400000000;

// The budget of check, trace, survey, watch and import's summary:
// stepBudget, unless SUDOKU_PUZZLE_STEP_BUDGET sets another (the tests set a
// smaller one to get their verdicts quickly).
int64_t countingBudget(void);

// The stepper waits for a key at every step and once more at its end.
int64_t keyPresses(int64_t steps);

#endif
