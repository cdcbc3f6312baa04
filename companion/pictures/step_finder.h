#ifndef COMPANION_STEP_FINDER_H
#define COMPANION_STEP_FINDER_H

// Where in the search a solution or a dead end comes, counted from 1, within
// the first `budget` steps. Each walks a copy of walk on from where it
// stands; -1 when there is no such one within the budget.

#include "walk.h"

#include <stdint.h>

int64_t stepOfSolution(const Walk *walk, int64_t number, int64_t budget);
int64_t stepOfDeadEnd(const Walk *walk, int64_t number, int64_t budget);

#endif
