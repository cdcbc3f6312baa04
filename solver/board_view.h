#ifndef SOLVER_BOARD_VIEW_H
#define SOLVER_BOARD_VIEW_H

// Draws the board on console rows 2 to 21, the digits in the first entries of
// openCells that the search has filled shown in the highlight colour, and
// leaves the cursor at column 1 of row 22.
void printBoard(const int board[][9], int openCount, const int *openCells);

#endif
