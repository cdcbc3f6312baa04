// Makes a puzzle whose stepwise search takes at least the given number of
// steps: givens are removed one at a time, in a fixed shuffled order, from a
// solved grid, until the search is long enough. Prints the puzzle file and,
// on stderr, its steps and solutions.
//
//   make_puzzle MIN_STEPS [SEED] > data4_6.txt

#include "puzzle_file.h"
#include "solved_grid.h"
#include "walk.h"

#include <cstdio>
#include <cstdlib>

namespace {

int grid[9][9];
int64_t stepLimit;
SearchCount size;

// Counts steps as the program takes them, with the program's own rule and walk.
void measure()
{
    int open[81];
    const int openCount = listOpenCells(grid, open);
    size = countSearch(grid, openCount, open, stepLimit + 1);
}

unsigned seedState;
unsigned nextRandom()
{
    seedState = seedState * 1103515245u + 12345u;
    return seedState >> 8;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: make_puzzle MIN_STEPS [SEED]\n");
        return 2;
    }
    const long target = atol(argv[1]);
    seedState = argc > 2 ? (unsigned)atol(argv[2]) : 1u;
    stepLimit = (int64_t)target * 20;  // a removal that makes the search far too long is undone

    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            grid[r][c] = solvedDigit(r, c);
    int order[81];
    for (int i = 0; i < 81; ++i)
        order[i] = i;
    for (int i = 80; i > 0; --i) {
        const int j = (int)(nextRandom() % (unsigned)(i + 1));
        const int t = order[i];
        order[i] = order[j];
        order[j] = t;
    }

    for (int i = 0; i < 81; ++i) {
        int &cell = grid[order[i] / 9][order[i] % 9];
        const int kept = cell;
        cell = 0;
        measure();
        if (size.steps > stepLimit) {
            cell = kept;
            continue;
        }
        if (size.steps >= target)
            break;
    }
    measure();
    if (size.steps < target || size.steps > stepLimit) {
        fprintf(stderr, "no puzzle of %ld steps from this seed\n", target);
        return 1;
    }
    writeGivens(stdout, grid);
    int givens = 0;
    for (int cell = 0; cell < 81; ++cell)
        givens += grid[cell / 9][cell % 9] != 0;
    fprintf(stderr, "steps %lld solutions %lld givens %d\n", (long long)size.steps, (long long)size.solutions, givens);
    return 0;
}
