#ifndef COMPANION_SEARCH_PROFILE_H
#define COMPANION_SEARCH_PROFILE_H

// The depth of the search over its steps, in a bounded number of columns
// whatever its length: a column holds the least and greatest depth of its
// steps and how many solutions and dead ends are among them. Columns start
// a step wide and double in width, pairs merged, whenever they run out, so
// the search is walked once.

#include "walk.h"

#include <stdint.h>

enum { PROFILE_COLUMNS_MAX = 1024 };

struct ProfileColumn {
    int low, high;  // the least and the greatest depth of its steps
    int64_t solutions, deadEnds;
};

struct SearchProfile {
    int64_t stepsPerColumn;  // the last column may hold fewer
    int columnCount;
    ProfileColumn columns[PROFILE_COLUMNS_MAX];
    int64_t steps, solutions, deadEnds;  // what was walked
    int complete;                        // 0 when the budget stopped it
    int openCount;
};

// Walks the search of walk, which stands at step 0, for at most budget steps.
void profileSearch(Walk *walk, int64_t budget, SearchProfile *profile);

// Walks on to the step numbered step, or to the end of the search, widening
// [*low, *high] to the depth of each step it leaves. Returns 1 unless over.
int walkOnNotingDepths(Walk *walk, int64_t step, int *low, int *high);

#endif
