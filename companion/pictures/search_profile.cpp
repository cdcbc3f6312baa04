/*
 * Folds the whole search into at most PROFILE_COLUMNS_MAX columns in a single walk. profileSearch
 * walks one column's steps at a time, and mergePairs halves the columns and doubles their width
 * whenever a new column is needed and none are left.
 */
#include "search_profile.h"

int walkOnNotingDepths(Walk *walk, int64_t step, int *low, int *high)
{
    DepthRange passed;
    const int on = walkProfile(walk, step, &passed);
    // The range is skipped when no step was passed, which walkProfile reports as low above high.
    if (passed.low <= passed.high) {
        *low = passed.low < *low ? passed.low : *low;
        *high = passed.high > *high ? passed.high : *high;
    }
    return on;
}

namespace {

void mergePairs(SearchProfile *p)
{
    // An odd last column carries over alone. Writing index i never overtakes the index 2i still
    // being read.
    const int halved = (p->columnCount + 1) / 2;
    for (int i = 0; i < halved; ++i) {
        ProfileColumn merged = p->columns[2 * i];
        if (2 * i + 1 < p->columnCount) {
            const ProfileColumn &next = p->columns[2 * i + 1];
            merged.low = next.low < merged.low ? next.low : merged.low;
            merged.high = next.high > merged.high ? next.high : merged.high;
            merged.solutions += next.solutions;
            merged.deadEnds += next.deadEnds;
        }
        p->columns[i] = merged;
    }
    p->columnCount = halved;
    p->stepsPerColumn *= 2;
}

// Solution steps among those before the walk's step.
int64_t solutionsBefore(const Walk *walk)
{
    // Leaving out the current step's flag credits a solution only once the walk has left its step,
    // so it lands in that step's column.
    return walk->facts.solutions - walk->facts.solution;
}

}  // namespace

void profileSearch(Walk *walk, int64_t budget, SearchProfile *p)
{
    p->stepsPerColumn = 1;
    p->columnCount = 0;
    p->openCount = walk->openCount;
    while (!walk->facts.over && walk->facts.step < budget) {
        const int64_t start = walk->facts.step;
        // For example, with 1024 one-step columns, step 1024 merges them into 512 columns of width
        // 2, and 1024 / 2 = 512 then opens column 512.
        if (start % p->stepsPerColumn == 0 && p->columnCount == PROFILE_COLUMNS_MAX)
            mergePairs(p);
        // the column the walk's step falls in, new or begun before a merge
        const int at = (int)(start / p->stepsPerColumn);
        if (at == p->columnCount)
            p->columns[p->columnCount++] = ProfileColumn{walk->openCount + 1, -1, 0, 0};
        ProfileColumn &column = p->columns[at];
        int64_t end = (int64_t)(at + 1) * p->stepsPerColumn;
        // The column ends at its width's boundary or at the budget, whichever comes first.
        end = end < budget ? end : budget;
        const int64_t solutions = solutionsBefore(walk), deadEnds = walk->facts.deadEnds;
        walkOnNotingDepths(walk, end, &column.low, &column.high);
        column.solutions += solutionsBefore(walk) - solutions;
        column.deadEnds += walk->facts.deadEnds - deadEnds;
    }
    p->complete = walk->facts.over;
    p->steps = walk->facts.step;
    p->solutions = solutionsBefore(walk);
    p->deadEnds = walk->facts.deadEnds;
}
