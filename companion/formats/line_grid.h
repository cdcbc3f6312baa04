#ifndef COMPANION_LINE_GRID_H
#define COMPANION_LINE_GRID_H

// A grid on one line, as lists publish them: 81 cells (162 with the
// solution), alone or with a label before them ("Puzzle 1: ", "001 ",
// "12. ") and a note after them (";11.9/11.9/11.3", a tab and a name,
// "# a comment"), or in double quotes, as a CSV file of one column has it.

#include "grid_line.h"

// The line's cells into piece: 81 or 162 when it holds a grid. Returns -1,
// or the index of the first character that is neither a cell nor a
// separator within what was read as the grid.
int readLineGrid(const TextLine *line, Piece *piece);

// The width of a line read as a grid without its blanks, when they would
// be open cells were it exactly 81 characters wide (it is within a row of
// that); 0 when not.
int blanksNotCellsWidth(const TextLine *line);

// The line holds a grid, or a grid and its solution, on its own.
int lineHoldsGrid(const TextLine *line);

#endif
