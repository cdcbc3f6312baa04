#ifndef COMPANION_PUZZLE_FILE_LOOK_H
#define COMPANION_PUZZLE_FILE_LOOK_H

// Whether a text given as a grid is the stepper's puzzle file already: a
// count alone on its first line that is not blank, then "row,column,value".

#include "text_input.h"

struct PuzzleFileLook {
    int nonBlankLines;  // of the first two, seen so far
    int looksLikeOne;
};

void notePuzzleFileLine(PuzzleFileLook *look, const TextLine *line, int blank);

#endif
