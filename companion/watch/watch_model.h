#ifndef COMPANION_WATCH_MODEL_H
#define COMPANION_WATCH_MODEL_H

// The search as watch goes through it. One walk goes ahead, as far as the
// search has been reached, and leaves saved places behind it at a fixed
// interval; any step it has passed is shown again by restoring the nearest
// place at or before it and walking the rest, at most one interval. The
// places fit a fixed table: when it is full, every other one goes and the
// interval doubles, so a search of any length keeps the table's few MB and
// a step is never more than an interval away from its place.

#include "walk.h"

#include <stdint.h>

enum {
    WATCH_MARKS = 4096,          // saved places: about 3 MB
    WATCH_FIRST_INTERVAL = 256,  // steps between them until the table first fills
};

struct WatchModel {
    Walk shown;                    // at the step shown
    Walk ahead;                    // at the furthest step reached, or over
    WalkState marks[WATCH_MARKS];  // marks[i]: the place at step i * interval
    int markCount;
    int64_t interval;
};

// How far to walk ahead: until the first of these is reached, or the search
// is over. Each is INT64_MAX when it is no goal.
typedef WalkGoal WatchGoal;

WatchGoal goalStep(int64_t step);

// Starts at step 0, shown, with the first place saved.
void modelStart(WatchModel *m, const int board[][9], int openCount, const int *openCells);

// Walks ahead towards the goal, at most maxSteps steps; 1 once the goal is
// reached or the search is over, 0 while there is more to walk.
int modelExtend(WatchModel *m, const WatchGoal *goal, int64_t maxSteps);

// The search is over: every step has been reached.
int modelComplete(const WatchModel *m);

// The furthest step reached: the last step of the search once complete.
int64_t modelFurthest(const WatchModel *m);

// Shows a step that has been reached (at most modelFurthest).
void modelShow(WatchModel *m, int64_t step);

// The solutions counted up to and including the step shown, and the dead
// ends likewise.
int64_t shownSolutions(const WatchModel *m);
int64_t shownDeadEnds(const WatchModel *m);

// The solutions and the dead ends among all the steps reached: the step
// ahead included, so that the step shown never has more than the count.
int64_t countedSolutions(const WatchModel *m);
int64_t countedDeadEnds(const WatchModel *m);

// Shows the step of the n-th solution (n from 1) or of the n-th dead end
// and returns 1, when the walk ahead has passed it; returns 0 and shows the
// same step as before when it has not (or there is none).
int modelShowSolution(WatchModel *m, int64_t n);
int modelShowDeadEnd(WatchModel *m, int64_t n);

#endif
