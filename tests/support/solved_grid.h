#ifndef TESTS_SOLVED_GRID_H
#define TESTS_SOLVED_GRID_H

// One solved grid, for puzzles made by leaving cells out: row 0 reads 1 to 9,
// each row shifts the one above by three, each band by one more.
inline int solvedDigit(int row, int column)
{
    return (3 * (row % 3) + row / 3 + column) % 9 + 1;
}

#endif
