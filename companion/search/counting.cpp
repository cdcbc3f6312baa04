/*
 * Gives the step budget, from SUDOKU_PUZZLE_STEP_BUDGET when it holds a positive number and from
 * stepBudget otherwise.
 */
#include "counting.h"

#include <stdlib.h>

int64_t countingBudget(void)
{
    const char *asked = getenv("SUDOKU_PUZZLE_STEP_BUDGET");
    const long long budget = asked != nullptr ? atoll(asked) : 0;
    return budget > 0 ? (int64_t)budget : stepBudget;
}

int64_t keyPresses(int64_t steps)
{
    return steps + 1;
}
