#include "walk.h"

#include "walk_fast.h"

#include <limits.h>
#include <string.h>

#include <algorithm>

namespace {

// Cells are numbered 0 to 80. Told so, the compiler drops the rule's check
// for a cell outside the board and divides cheaply: without it the walk is a
// few per cent slower than a recursion.
inline void assumeOnTheBoard(unsigned cell)
{
#ifdef __GNUC__
    if (cell > 80u)
        __builtin_unreachable();
#else
    (void)cell;
#endif
}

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

// The walk itself, from the current step to the step numbered untilStep or
// the end of the search. Told, each digit goes through findConflict to say
// why; untold, through isValid, the rule as the run asks it. What changes at
// every step is kept in locals, which the board's stores cannot alias, and
// written back when the walk stops.
template <bool told>
void advance(Walk *walk, int64_t untilStep, WalkObserver observer, void *context)
{
    if (walk->facts.over || walk->facts.step >= untilStep)
        return;
    if (told)
        tellStep(walk, observer, context);
    int(*const board)[9] = walk->board;
    const int *const open = walk->openCells;
    const int openCount = walk->openCount;
    int64_t *const stepAt = walk->stepAt;
    int64_t step = walk->facts.step;
    int64_t solutions = walk->facts.solutions;
    int64_t deadEnds = walk->facts.deadEnds;
    int deepest = walk->facts.deepest;
    int depth = walk->facts.depth;
    bool goBack = walk->facts.solution;  // a solution step has no cell: the search returns at once
    bool over = false;
    for (;;) {
        if (goBack) {
            if (depth == 0) {
                over = true;
                ++step;
                break;
            }
            --depth;
        }
        const unsigned cell = (unsigned)open[depth];
        assumeOnTheBoard(cell);
        const int row = (int)(cell / 9u), column = (int)(cell % 9u);
        int digit = 0;  // the last digit tried here: none at a step just reached
        if (goBack) {
            digit = board[row][column];
            if (told) {
                WalkEvent e = event(WALK_BACK, stepAt[depth], depth, (int)cell);
                e.digit = digit;
                observer(context, &e);
            }
        }
        while (++digit <= 9) {
            if (told) {
                const Conflict conflict = findConflict(board, row, column, digit);
                if (conflict.place == NO_CONFLICT)
                    break;
                WalkEvent e = event(WALK_REFUSED, step, depth, (int)cell);
                e.digit = digit;
                e.conflict = conflict;
                observer(context, &e);
            } else if (isValid(board, row, column, digit)) {
                break;
            }
        }
        if (digit > 9) {
            const int deadEnd = board[row][column] == 0;  // no digit was ever placed here
            deadEnds += deadEnd;
            board[row][column] = 0;
            if (told) {
                WalkEvent e = event(WALK_EXHAUSTED, step, depth, (int)cell);
                e.deadEnd = deadEnd;
                observer(context, &e);
            }
            goBack = true;
            continue;
        }
        board[row][column] = digit;
        if (told) {
            WalkEvent e = event(WALK_PLACED, step, depth, (int)cell);
            e.digit = digit;
            observer(context, &e);
        }
        ++step;
        ++depth;
        if (depth > deepest)
            deepest = depth;
        goBack = depth == openCount;
        if (goBack)
            ++solutions;
        else
            stepAt[depth] = step;
        if (step == untilStep)
            break;
        if (told) {
            walk->facts = WalkFacts{step, solutions, deadEnds, depth, deepest, goBack, 0};
            tellStep(walk, observer, context);
        }
    }
    walk->facts = WalkFacts{step, solutions, deadEnds, over ? 0 : depth, deepest, !over && goBack, over};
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
    const int64_t next = walk->facts.step + 1;
    if (observer != nullptr)
        advance<true>(walk, next, observer, context);
    else
        advance<false>(walk, next, nullptr, nullptr);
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
