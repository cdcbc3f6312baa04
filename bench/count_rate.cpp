// Times the count of a puzzle's search, as `sudoku-puzzle check` makes it
// (the walk, untold, up to a budget), and prints what it found and the rate.
//
//   count_rate FILE [BUDGET [RUNS]]     (defaults: check's budget, 5 runs)
//
// The fastest of the runs is reported: the others met a busier machine.

#include "clock.h"
#include "counting.h"
#include "puzzle_file.h"
#include "walk.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: count_rate FILE [BUDGET [RUNS]]\n");
        return 2;
    }
    FILE *in = fopen(argv[1], "r");
    if (in == nullptr) {
        perror(argv[1]);
        return 1;
    }
    Board board = {};
    const int valid = loadGivens(in, board);
    fclose(in);
    if (!valid) {
        fprintf(stderr, "%s: the stepper refuses it\n", argv[1]);
        return 1;
    }
    int openCells[81];
    const int openCount = listOpenCells(board, openCells);
    const int64_t budget = argc > 2 ? atoll(argv[2]) : stepBudget;
    const int runs = argc > 3 ? atoi(argv[3]) : 5;

    SearchCount count = {};
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        const double start = secondsNow();
        count = countSearch(board, openCount, openCells, budget);
        const double seconds = secondsNow() - start;
        if (run == 0 || seconds < best)
            best = seconds;
    }
    printf("steps %lld%s solutions %lld dead ends %lld deepest %d; best of %d: %.4f s, %.1f M steps/s\n",
           (long long)count.steps, count.complete ? "" : " (budget)", (long long)count.solutions,
           (long long)count.deadEnds, count.deepest, runs, best, (double)count.steps / best / 1e6);
    return 0;
}
