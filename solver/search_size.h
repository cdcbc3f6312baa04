#ifndef SOLVER_SEARCH_SIZE_H
#define SOLVER_SEARCH_SIZE_H

// The size of the whole stepwise search of a loaded board, counted without
// drawing: the same walk as the run's (open cells in list order, digits 1 to
// 9, the placement rule), one step per call, a solution step included.

#include <stdint.h>

struct SearchSize {
    int64_t steps;      // steps walked, at most the budget
    int64_t solutions;  // complete grids among them
    int complete;         // 1 when the search ended within the budget
};

// Walks at most stepBudget steps. The board is changed during the walk and
// holds exactly what it held before when this returns.
SearchSize measureSearch(int board[][9], int openCount, const int *openCells, int64_t stepBudget);

#endif
