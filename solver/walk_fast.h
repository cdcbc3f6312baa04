#ifndef SOLVER_WALK_FAST_H
#define SOLVER_WALK_FAST_H

// The walk's fast way on, for walk.cpp: the same steps in the same order,
// counted rather than told, from any place of a walk to the first of its
// stops. It leaves the walk exactly where the step-by-step walk would stand.

#include "walk.h"

#include <stdint.h>

// Where to stop: the first of these reached, or the end of the search.
// INT64_MAX where there is no such stop. The walk is short of all three.
struct FastStops {
    int64_t step;       // at the step numbered so
    int64_t solutions;  // at the solution step that makes this many
    int64_t deadEnds;   // at the step after the dead end that makes this many
};

// What the walk passed on its way, for those who ask.
struct FastSeen {
    int low, high;        // the least and the greatest depth of the steps reached; low > high when none was
    int64_t *solutionAt;  // where to note the steps of solutions numbered firstNoted to lastNoted
    int64_t firstNoted, lastNoted;
};

// Walks on from a place that is not over, short of every stop; fills in seen.
void walkFast(Walk *walk, const FastStops *stops, FastSeen *seen);

#endif
