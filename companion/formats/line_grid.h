#ifndef COMPANION_LINE_GRID_H
#define COMPANION_LINE_GRID_H

// A grid on one line, as lists publish them: 81 cells (162 with the
// solution), alone or with a label before them ("Puzzle 1: ", "001 ",
// "12. ") and a note after them (";11.9/11.9/11.3", a tab and a name,
// "# a comment").

#include "grid_line.h"

// The line's cells into piece: 81 or 162 when it holds a grid. Returns -1,
// or the index of the first character that is neither a cell nor a
// separator within what was read as the grid.
int readLineGrid(const TextLine *line, Piece *piece);

// The line holds a grid, or a grid and its solution, on its own.
int lineHoldsGrid(const TextLine *line);

#endif
