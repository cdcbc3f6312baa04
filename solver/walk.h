#ifndef SOLVER_WALK_H
#define SOLVER_WALK_H

// The run's search as a walk that can be taken a step at a time, counted in
// bulk, stopped, saved and taken up again. Its order is the run's own: the
// open cells in list order, the digits 1 to 9 ascending, the placement rule.
// A step is one board the run shows (one call of its search, a solution step
// included), and a step's number is the count of the steps before it, as in
// "step: N". The stack is explicit and of fixed size; nothing is allocated.

#include "board.h"

#include <stdint.h>

// What is known at the current step.
struct WalkFacts {
    int64_t step;       // this step's number; once the search is over, the number of steps
    int64_t solutions;  // solution steps so far, this one included
    int64_t deadEnds;   // dead ends among the steps before this one (walkAtDeadEnd: this one)
    int depth;          // open cells filled at this step
    int deepest;        // the largest depth so far, this step's included
    int solution;       // 1 at a solution step: every open cell filled
    int over;           // 1 once the last step is left
};

// A walk of one puzzle. Read it; change it only through the functions below.
struct Walk {
    Board board;          // the givens and, in the open cells of the depths above, their digits
    int openCells[81];    // the cell numbers of the open cells, in the order the search fills them
    int openCount;
    WalkFacts facts;
    int64_t stepAt[81];   // the number of the step at each depth of the current branch
};

// The walk's place, everything a walk of the same puzzle needs to go on from
// there exactly: a plain struct, to be copied and kept.
struct WalkState {
    WalkFacts facts;
    int64_t stepAt[81];
    unsigned char digits[81];  // the digit at each depth of the current branch; 0 beyond it
};

// What the walk does between one step and the next, told as it happens.
enum WalkEventKind {
    WALK_STEP,       // the step walked from: step, depth; its cell (row, column), or its solution
    WALK_REFUSED,    // digit refused in the cell: conflict is where the rule found its equal
    WALK_PLACED,     // digit placed in the cell: the next step fills the next open cell
    WALK_EXHAUSTED,  // the cell has no digit left to try and is emptied; deadEnd when it admitted none
    WALK_BACK,       // back at the cell of step `step` (depth, row, column) to try its next digits
};

struct WalkEvent {
    WalkEventKind kind;
    int64_t step;       // the step walked from; WALK_BACK: the step whose cell it is back at
    int depth;          // the cell's depth: the open cells filled before it
    int row, column;    // the cell; -1 for a solution step, which has none
    int digit;          // WALK_REFUSED, WALK_PLACED; WALK_BACK: the digit whose branch is done
    Conflict conflict;  // WALK_REFUSED
    int64_t solution;   // WALK_STEP at a solution step: which solution, from 1; 0 otherwise
    int deadEnd;        // WALK_EXHAUSTED
};

typedef void (*WalkObserver)(void *context, const WalkEvent *event);

// Starts at step 0 of the search of board, whose open cells (those holding
// exactly 0) are openCells[0] to openCells[openCount - 1] in the order to fill
// them. The walk keeps its own copy of all three.
void walkStart(Walk *walk, const int board[][9], int openCount, const int *openCells);

// Walks from the current step to the next, telling observer (when not null)
// the step it leaves and each refusal, placement, exhaustion and return on the
// way. Returns 1 at the next step, 0 when the search is over instead.
int walkNext(Walk *walk, WalkObserver observer, void *context);

// Walks on, telling no one, until the step numbered step is reached or the
// search is over: the fast way to count or to get far. It leaves the walk
// exactly as walkNext, a step at a time, would leave it there, from any
// place. Returns 1 unless over.
int walkUntil(Walk *walk, int64_t step);

// How far to walk: until the first of these is reached, or the search is
// over. Each is INT64_MAX when it is no goal.
struct WalkGoal {
    int64_t step;       // facts.step: the step numbered so
    int64_t solutions;  // facts.solutions: the solution steps so far, the step reached included
    int64_t deadEnds;   // facts.deadEnds: the dead ends before the step reached
};

// 1 when the walk's step has reached one of the goals, or the search is over.
int walkReached(const Walk *walk, const WalkGoal *goal);

// Walks on, telling no one, to the first step at which the goal is reached,
// the one walkNext would stop at if walked a step at a time, or to the end.
// Returns 1 unless over.
int walkToGoal(Walk *walk, const WalkGoal *goal);

// The least and greatest depth among some steps; low > high when there
// were none.
struct DepthRange {
    int low, high;
};

// walkUntil, that also gives the least and greatest depth among the steps
// from the one it starts at up to, not including, the one it stops at (to
// the end of the search when it ends first): what a column of a plot of
// the search's depths shows. Returns 1 unless over.
int walkProfile(Walk *walk, int64_t step, DepthRange *passed);

// 1 when the current step's cell admits no digit: a dead end, which
// facts.deadEnds counts once the walk has left it.
int walkAtDeadEnd(const Walk *walk);

// The walk's place, and back to it. Restore only into a walk started on the
// same board and open cells.
void walkSave(const Walk *walk, WalkState *state);
void walkRestore(Walk *walk, const WalkState *state);

// The size of a whole search, counted without drawing, in at most stepBudget
// steps. For a search longer than the budget, what the first stepBudget steps
// hold.
struct SearchCount {
    int64_t steps;      // steps walked, at most the budget
    int64_t solutions;  // solution steps among them
    int64_t deadEnds;   // dead ends among them: steps whose cell admits no digit
    int deepest;        // the most open cells filled at one of them
    int complete;       // 1 when the search ended within the budget
};

SearchCount countSearch(const int board[][9], int openCount, const int *openCells, int64_t stepBudget);

// The same count for a walk already on its way, at a step before stepBudget:
// it walks on from there, so what was seen on the way is not walked twice.
// The walk is left over, or at step stepBudget.
SearchCount countWalk(Walk *walk, int64_t stepBudget);

// countWalk, noting on the way the step numbers of the first `wanted`
// solution steps among those it counts (the walk's current step on) in
// solutionSteps, which holds wanted; *noted says how many it found.
SearchCount countWalkNoting(Walk *walk, int64_t stepBudget, int64_t *solutionSteps, int wanted, int *noted);

#endif
