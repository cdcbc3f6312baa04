#ifndef COMPANION_PUZZLE_CHECK_H
#define COMPANION_PUZZLE_CHECK_H

#include "board.h"

// A puzzle file read exactly as the stepper reads it (the same loader), with
// what it finds said on standard error in the form editors jump to:
//   FILE:LINE:COLUMN: error: ...     the stepper refuses the file
//   FILE:LINE:COLUMN: warning: ...   accepted, but probably not meant

struct Puzzle {
    int board[9][9];
    int openCells[81];
    int openCount;
    int givens;    // givens stored
    int accepted;  // the stepper would start its search
    int openError; // errno when the file could not be opened, else 0
};

// Returns puzzle->accepted. path "-" is standard input, named "-" in
// positions and "standard input" in other messages.
int diagnosePuzzle(const char *path, Puzzle *puzzle);

#endif
