#ifndef TESTS_PUZZLES_H
#define TESTS_PUZZLES_H

#include "board.h"

#include <string>

// The repository's sample puzzle file, as it stands.
const std::string &samplePuzzleText();

// The puzzle file that the solver's writeGivens makes of a board.
std::string puzzleFileOf(const int board[][9]);

// A puzzle file read by the stepper's loader: its verdict, the board, and
// the open cells listed as the run lists them.
struct LoadedPuzzle {
    int valid;
    Board board;
    int openCells[81];
    int openCount;
};
LoadedPuzzle loadPuzzleText(const std::string &text);

#endif
