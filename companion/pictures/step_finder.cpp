#include "step_finder.h"

int64_t stepOfSolution(const Walk *walk, int64_t number, int64_t budget)
{
    static Walk on;
    on = *walk;
    while (on.facts.solutions < number && on.facts.step + 1 < budget && walkNext(&on, nullptr, nullptr))
        continue;
    return on.facts.solution && on.facts.solutions == number ? on.facts.step : -1;
}

int64_t stepOfDeadEnd(const Walk *walk, int64_t number, int64_t budget)
{
    static Walk on;
    on = *walk;
    // A dead end is counted as the walk leaves it, so it is the step before.
    while (on.facts.deadEnds < number && on.facts.step < budget && walkNext(&on, nullptr, nullptr))
        continue;
    if (on.facts.deadEnds < number)
        return -1;
    const int64_t step = on.facts.step - 1;
    return step < budget ? step : -1;
}
