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

// The same reading, told step by step to an observer that wants to say
// where and why: what loadGivens decides, loadGivensObserved decides too.

struct FilePosition {
    long line, column;  // 1-based
};

enum LoadEventKind {
    LOAD_COUNT,       // the count was read: value
    LOAD_UNREADABLE,  // reading stops here: expected, found (EOF at the end)
    LOAD_PLACED,      // a given stored: row, column, value, previous
    LOAD_REFUSED,     // a given the rule refused: row, column, value
    LOAD_END,         // the announced givens are read; `at` is where reading stopped
};

struct LoadEvent {
    LoadEventKind kind;
    FilePosition at;       // where the count, the triple or the unreadable text starts
    int given;             // 0-based number of the triple, for triple events
    int row, column, value;
    int previous;          // LOAD_PLACED: what the cell held before
    const char *expected;  // LOAD_UNREADABLE: what could not be read there
    int found;             // LOAD_UNREADABLE: the character found there, or EOF
};

typedef void (*LoadObserver)(void *context, const LoadEvent *event);

int loadGivensObserved(FILE *in, int board[][9], LoadObserver observer, void *context);

#endif
