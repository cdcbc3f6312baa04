#ifndef SOLVER_PUZZLE_FILE_H
#define SOLVER_PUZZLE_FILE_H

#include <stdio.h>

// Reads the givens from in: a count, then that many triples "row,column,value"
// (0-based row and column). Each given the placement rule admits is stored;
// the others are dropped. Returns 1 when every announced given was read and
// admitted, 0 when the configuration is invalid: a given refused, a number
// missing, malformed or outside int, a row or column outside 0 to 8.
int loadGivens(FILE *in, int board[][9]);

// Writes the cell numbers of the cells that hold exactly 0 to openCells in
// ascending order and returns how many there are.
int listOpenCells(const int board[][9], int openCells[81]);

#endif
