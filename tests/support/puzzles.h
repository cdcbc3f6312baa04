#ifndef TESTS_PUZZLES_H
#define TESTS_PUZZLES_H

#include <string>

// The repository's sample puzzle file, as it stands.
const std::string &samplePuzzleText();

// The puzzle file that the solver's writeGivens makes of a board.
std::string puzzleFileOf(const int board[][9]);

#endif
