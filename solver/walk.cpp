#include "walk.h"

#include "walk_fast.h"

#include <limits.h>
#include <string.h>

#include <algorithm>

namespace {

WalkEvent event(WalkEventKind kind, int64_t step, int depth, int cell)
{
    WalkEvent e = {};
    e.kind = kind;
    e.step = step;
    e.depth = depth;
    e.row = cell < 0 ? -1 : cell / 9;
    e.column = cell < 0 ? -1 : cell % 9;
    return e;
}

void tellStep(const Walk *walk, WalkObserver observer, void *context)
{
    const WalkFacts &facts = walk->facts;
    WalkEvent e = event(WALK_STEP, facts.step, facts.depth, facts.solution ? -1 : walk->openCells[facts.depth]);
    e.solution = facts.solution ? facts.solutions : 0;
    observer(context, &e);
}

// One walk from a step to the next, told to an observer or to no one. Told,
// each digit goes through findConflict to say why; untold, through isValid,
// the rule as the run asks it.
struct Going {
    Walk *walk;
    WalkObserver observer;
    void *context;
};

void tell(const Going *g, const WalkEvent &e)
{
    if (g->observer != nullptr)
        g->observer(g->context, &e);
}

// The first digit after `after` that the rule admits in the cell, each one
// refused on the way told; 10 when none is left.
int nextAdmitted(const Going *g, int depth, int cell, int after)
{
    const Walk *w = g->walk;
    const int row = cell / 9, column = cell % 9;
    for (int digit = after + 1; digit <= 9; ++digit) {
        if (g->observer == nullptr) {
            if (isValid(w->board, row, column, digit))
                return digit;
            continue;
        }
        const Conflict conflict = findConflict(w->board, row, column, digit);
        if (conflict.place == NO_CONFLICT)
            return digit;
        WalkEvent e = event(WALK_REFUSED, w->facts.step, depth, cell);
        e.digit = digit;
        e.conflict = conflict;
        tell(g, e);
    }
    return 10;
}

// The digit goes into the cell, and the walk is at the next step: the next
// open cell's, or a solution when every open cell is filled.
void place(const Going *g, int depth, int cell, int digit)
{
    Walk *w = g->walk;
    WalkFacts &f = w->facts;
    w->board[cell / 9][cell % 9] = digit;
    WalkEvent e = event(WALK_PLACED, f.step, depth, cell);
    e.digit = digit;
    tell(g, e);
    ++f.step;
    f.depth = depth + 1;
    f.deepest = std::max(f.deepest, f.depth);
    f.solution = f.depth == w->openCount;
    if (f.solution)
        ++f.solutions;
    else
        w->stepAt[f.depth] = f.step;
}

// The cell has no digit left and is emptied: a dead end when none was ever
// placed in it.
void exhaust(const Going *g, int depth, int cell)
{
    Walk *w = g->walk;
    int &value = w->board[cell / 9][cell % 9];
    WalkEvent e = event(WALK_EXHAUSTED, w->facts.step, depth, cell);
    e.deadEnd = value == 0;
    w->facts.deadEnds += e.deadEnd;
    value = 0;
    tell(g, e);
}

// Back to the cell of the depth before, to try its next digits; 0 when there
// is none: the search is over.
int backUp(const Going *g, int *depth)
{
    if (*depth == 0)
        return 0;
    const Walk *w = g->walk;
    --*depth;
    const int cell = w->openCells[*depth];
    WalkEvent e = event(WALK_BACK, w->stepAt[*depth], *depth, cell);
    e.digit = w->board[cell / 9][cell % 9];
    tell(g, e);
    return 1;
}

void endSearch(Walk *walk)
{
    WalkFacts &f = walk->facts;
    ++f.step;  // the number of steps
    f.depth = 0;
    f.solution = 0;
    f.over = 1;
}

// From the current step to the next, or to the end of the search. A
// solution step has no cell: the search goes back at once.
void stepOn(const Going *g)
{
    Walk *w = g->walk;
    if (w->facts.over)
        return;
    if (g->observer != nullptr)
        tellStep(w, g->observer, g->context);
    int depth = w->facts.depth;
    bool back = w->facts.solution;
    for (;;) {
        if (back && !backUp(g, &depth)) {
            endSearch(w);
            return;
        }
        const int cell = w->openCells[depth];
        const int digit = nextAdmitted(g, depth, cell, back ? w->board[cell / 9][cell % 9] : 0);
        if (digit <= 9) {
            place(g, depth, cell, digit);
            return;
        }
        exhaust(g, depth, cell);
        back = true;
    }
}

}  // namespace

void walkStart(Walk *walk, const int board[][9], int openCount, const int *openCells)
{
    memcpy(walk->board, board, sizeof walk->board);
    memcpy(walk->openCells, openCells, (size_t)openCount * sizeof *openCells);
    walk->openCount = openCount;
    const int solution = openCount == 0;  // a full board: step 0 is a solution step
    walk->facts = WalkFacts{0, solution, 0, 0, 0, solution, 0};
    walk->stepAt[0] = 0;
}

int walkNext(Walk *walk, WalkObserver observer, void *context)
{
    const Going going = {walk, observer, context};
    stepOn(&going);
    return !walk->facts.over;
}

int walkUntil(Walk *walk, int64_t step)
{
    const WalkGoal goal = {step, INT64_MAX, INT64_MAX};
    return walkToGoal(walk, &goal);
}

int walkReached(const Walk *walk, const WalkGoal *goal)
{
    const WalkFacts &f = walk->facts;
    return f.over || f.step >= goal->step || f.solutions >= goal->solutions || f.deadEnds >= goal->deadEnds;
}

int walkToGoal(Walk *walk, const WalkGoal *goal)
{
    FastSeen seen = {0, 0, nullptr, 1, 0};
    if (!walkReached(walk, goal)) {
        const FastStops stops = {goal->step, goal->solutions, goal->deadEnds};
        walkFast(walk, &stops, &seen);
    }
    return !walk->facts.over;
}

int walkProfile(Walk *walk, int64_t step, DepthRange *passed)
{
    *passed = DepthRange{INT_MAX, -1};
    if (walk->facts.over || walk->facts.step >= step)
        return !walk->facts.over;
    passed->low = passed->high = walk->facts.depth;
    if (step - 1 > walk->facts.step) {
        // The steps reached on the way to the one before the stop, that one included.
        FastSeen seen = {0, 0, nullptr, 1, 0};
        const FastStops stops = {step - 1, INT64_MAX, INT64_MAX};
        walkFast(walk, &stops, &seen);
        passed->low = std::min(passed->low, seen.low);
        passed->high = std::max(passed->high, seen.high);
    }
    return walkUntil(walk, step);
}

int walkAtDeadEnd(const Walk *walk)
{
    const WalkFacts &facts = walk->facts;
    if (facts.over || facts.solution)
        return 0;
    const int cell = walk->openCells[facts.depth];
    for (int digit = 1; digit <= 9; ++digit)
        if (isValid(walk->board, cell / 9, cell % 9, digit))
            return 0;
    return 1;
}

void walkSave(const Walk *walk, WalkState *state)
{
    state->facts = walk->facts;
    memcpy(state->stepAt, walk->stepAt, sizeof state->stepAt);
    memset(state->digits, 0, sizeof state->digits);
    for (int depth = 0; depth < walk->openCount; ++depth) {
        const int cell = walk->openCells[depth];
        state->digits[depth] = (unsigned char)walk->board[cell / 9][cell % 9];
    }
}

void walkRestore(Walk *walk, const WalkState *state)
{
    walk->facts = state->facts;
    memcpy(walk->stepAt, state->stepAt, sizeof walk->stepAt);
    for (int depth = 0; depth < walk->openCount; ++depth) {
        const int cell = walk->openCells[depth];
        walk->board[cell / 9][cell % 9] = state->digits[depth];
    }
}

SearchCount countSearch(const int board[][9], int openCount, const int *openCells, int64_t stepBudget)
{
    if (stepBudget < 1)
        return SearchCount{0, 0, 0, 0, 0};
    Walk walk;
    walkStart(&walk, board, openCount, openCells);
    return countWalk(&walk, stepBudget);
}

SearchCount countWalk(Walk *walk, int64_t stepBudget)
{
    int noted = 0;
    return countWalkNoting(walk, stepBudget, nullptr, 0, &noted);
}

SearchCount countWalkNoting(Walk *walk, int64_t stepBudget, int64_t *solutionSteps, int wanted, int *noted)
{
    const WalkFacts &f = walk->facts;
    const int64_t before = f.solutions - f.solution;  // solution steps before the current one
    if (wanted > 0 && f.solution && !f.over && f.step < stepBudget)
        solutionSteps[0] = f.step;
    if (!f.over && f.step < stepBudget - 1) {
        FastSeen seen = {0, 0, solutionSteps, before + 1, before + wanted};
        const FastStops stops = {stepBudget - 1, INT64_MAX, INT64_MAX};
        walkFast(walk, &stops, &seen);
    }
    const WalkFacts last = f;    // the budget's last step, or the end
    walkUntil(walk, stepBudget);  // over, or at one step more than the budget
    const SearchCount count = f.over ? SearchCount{f.step, f.solutions, f.deadEnds, f.deepest, 1}
                                     : SearchCount{stepBudget, last.solutions, f.deadEnds, last.deepest, 0};
    *noted = (int)std::min<int64_t>(wanted, std::max<int64_t>(0, count.solutions - before));
    return count;
}
