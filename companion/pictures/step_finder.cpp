#include "step_finder.h"

#include <stdint.h>

int64_t stepOfSolution(const Walk *walk, int64_t number, int64_t budget)
{
    static Walk on;
    on = *walk;
    const WalkGoal goal = {budget - 1, number, INT64_MAX};
    walkToGoal(&on, &goal);
    return on.facts.solution && on.facts.solutions == number ? on.facts.step : -1;
}

int64_t stepOfDeadEnd(const Walk *walk, int64_t number, int64_t budget)
{
    static Walk on;
    on = *walk;
    // A dead end is counted as the walk leaves it, so it is the step before.
    const WalkGoal goal = {budget, INT64_MAX, number};
    walkToGoal(&on, &goal);
    if (on.facts.deadEnds < number)
        return -1;
    const int64_t step = on.facts.step - 1;
    return step < budget ? step : -1;
}
