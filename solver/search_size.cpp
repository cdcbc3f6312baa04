/*
 * Counts the run's search without drawing, by repeating its recursion step by step until a step
 * budget is spent. Each filled cell is set back to 0 on the way out, so the board returns
 * unchanged even when the budget cuts the walk short.
 */
#include "search_size.h"

#include "board.h"

namespace {

struct Walk {
    int (*board)[9];
    int openCount;
    const int *openCells;
    int64_t budget;
    SearchSize size;
};

// One step, as the run takes it; returns 0 once the budget is spent.
int step(Walk *walk, int depth)
{
    // The budget is checked before counting, so steps never exceeds it, and a budget of 0 reports
    // an incomplete search.
    if (walk->size.steps == walk->budget)
        return 0;
    ++walk->size.steps;
    if (depth >= walk->openCount) {
        ++walk->size.solutions;
        return 1;
    }
    const int cell = walk->openCells[depth];
    int *const value = &walk->board[cell / 9][cell % 9];
    *value = 0;
    for (int digit = 1; digit <= 9; ++digit) {
        if (isValid(walk->board, cell / 9, cell % 9, digit)) {
            *value = digit;
            if (!step(walk, depth + 1)) {
                *value = 0;
                return 0;
            }
        }
    }
    *value = 0;
    return 1;
}

}  // namespace

SearchSize measureSearch(int board[][9], int openCount, const int *openCells, int64_t stepBudget)
{
    Walk walk = {board, openCount, openCells, stepBudget, {0, 0, 0}};
    // complete stays 1 when the final step lands exactly on the budget, because the budget is only
    // checked on entering a further step.
    walk.size.complete = step(&walk, 0);
    return walk.size;
}
