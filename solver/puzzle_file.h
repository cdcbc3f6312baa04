#ifndef SOLVER_PUZZLE_FILE_H
#define SOLVER_PUZZLE_FILE_H

#include "board.h"

#include <stdio.h>

// The puzzle file the stepper reads from its working directory.
extern const char puzzleFileName[];

// Reads the givens from in: a count, then that many triples "row,column,value"
// (0-based row and column). Each given the placement rule admits is stored;
// the others are dropped. Returns 1 when every announced given was read and
// admitted, 0 when the configuration is invalid: a given refused, a number
// missing, malformed or outside int, a row or column outside 0 to 8.
int loadGivens(FILE *in, int board[][9]);

// Writes a puzzle file that loadGivens reads back as this board: the count of
// cells that are not 0, then one triple a line for each, in cell order.
// Returns 1 when everything was handed to out without an error.
int writeGivens(FILE *out, const int board[][9]);

// The same reading, told step by step to an observer that wants to say
// where and why: what loadGivens decides, loadGivensObserved decides too.

struct FilePosition {
    long line, column;  // 1-based; a line ends at LF, CR LF or a lone CR
};

enum LoadEventKind {
    LOAD_COUNT,       // the count was read: value
    LOAD_UNREADABLE,  // reading stops here: expected, found
    LOAD_PLACED,      // a given stored: row, column, value, previous
    LOAD_REFUSED,     // a given the rule refused: row, column, value, conflict
    LOAD_END,         // the announced givens are read: see LookPast
};

enum { FOUND_TEXT_MAX = 48 };

struct LoadEvent {
    LoadEventKind kind;
    FilePosition at;       // where the count, the triple or the unreadable text starts
    int given;             // 0-based number of the triple, for triple events
    int row, column, value;
    int previous;          // LOAD_PLACED: what the cell held before
    Conflict conflict;     // LOAD_REFUSED: where the rule found the equal value
    const char *expected;  // LOAD_UNREADABLE: what could not be read there
    int found;             // LOAD_UNREADABLE: the character found there, or EOF;
                           // LOAD_END: the first character after the givens, EOF
                           // for none, or EOF when not looked for
    char foundText[FOUND_TEXT_MAX];  // LOAD_UNREADABLE: when not empty, what was
                                     // found, said better than by `found`
};

typedef void (*LoadObserver)(void *context, const LoadEvent *event);

// How far to read after the announced givens, for the LOAD_END event (the
// stepper reads nothing there). A pipe or terminal may never say what comes
// next, so only a regular file is worth looking into.
enum LookPast {
    LOOK_PAST_NOTHING,  // LOAD_END at the end of the last triple, found EOF
    LOOK_PAST_BLANKS,   // past at most LOOK_PAST_MAX blank characters, then
                        // one character peeked: LOAD_END where it stands
};
enum { LOOK_PAST_MAX = 1 << 16 };

int loadGivensObserved(FILE *in, int board[][9], LookPast lookPast, LoadObserver observer, void *context);

#endif
