#ifndef COMPANION_LAYOUT_H
#define COMPANION_LAYOUT_H

// The second stage's choice: how the lines of a text are grouped into
// records, chosen from the text as a whole. The choice is made on a
// bounded look-ahead (the same for a file, standard input and the
// argument, none of which is read twice): up to LOOK_AHEAD_LINES lines, or
// until LOOK_AHEAD_CELL_LINES lines of cells are seen.

#include "line_class.h"

enum { LOOK_AHEAD_LINES = 256, LOOK_AHEAD_CELL_LINES = 16 };

enum GridLayout {
    LAYOUT_UNCHOSEN,
    LAYOUT_LINES,   // one grid a line: each line of cells is a record, refused or not
    LAYOUT_BLOCKS,  // grids over lines, in blocks between blank or header lines
    LAYOUT_CSV,     // the records of a CSV file with a header row
    LAYOUT_NONE,    // no record can be read: see the reader's file problem
};

// Lines or blocks, from the facts of the lines of cells looked ahead at: one
// grid a line when some line holds a whole grid and most are as long as one
// (so that a first line with a typo, 80 cells or too many characters is one
// refused record among the rest).
GridLayout layoutOfCellLines(const LineFacts *facts, int count);

#endif
