#ifndef COMPANION_DIAGNOSE_H
#define COMPANION_DIAGNOSE_H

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
};

// Returns puzzle->accepted. path "-" is standard input, named "-" in
// positions and "standard input" in other messages.
int diagnosePuzzle(const char *path, Puzzle *puzzle);

// "standard input" for "-", else path itself.
const char *inputName(const char *path);

// What stood where something else was expected, for a message: "'x'", "a
// blank", "the end of the line", "byte 0x07" ...; room holds the text when it
// is not a fixed one.
const char *describeCharacter(int c, char room[16]);

// The same for a character of text (a Unicode code point, or a byte that is
// not text: see text_input.h): "'a'", "'─' (U+2500)", "byte 0xff" ...
const char *describeCodePoint(long c, char room[32]);

// "row", "column" or "box": where the placement rule found an equal value.
const char *placeName(ConflictPlace place);

#endif
