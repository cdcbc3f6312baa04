#ifndef SOLVER_BOARD_H
#define SOLVER_BOARD_H

// The grid: 9 rows of 9 cells, row-major; 0 is empty, 1 to 9 are digits.
// Cell number r * 9 + c is the cell's index in the block.
typedef int Board[9][9];

// 1 when digit may stand at (row, column): no equal value in that column,
// that row or that box, the cell itself included; 0 otherwise, and 0 for a
// row or column outside 0 to 8.
int isValid(const int board[][9], int row, int column, int digit);

// Why the rule refuses a value, for those who explain it: where it found the
// first equal value, in the order the rule looks (column, row, box).
enum ConflictPlace { NO_CONFLICT, IN_COLUMN, IN_ROW, IN_BOX, OUTSIDE_BOARD };
struct Conflict {
    ConflictPlace place;
    int row, column;  // the cell that holds the equal value
};
Conflict findConflict(const int board[][9], int row, int column, int value);

// Writes the cell numbers of the cells that hold exactly 0 (the open cells) to
// openCells in ascending order and returns how many there are.
int listOpenCells(const int board[][9], int openCells[81]);

#endif
