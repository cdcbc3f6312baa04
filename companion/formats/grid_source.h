#ifndef COMPANION_GRID_SOURCE_H
#define COMPANION_GRID_SOURCE_H

// Where import and survey read their grids from: an argument that names an
// existing file is that file, "-" is standard input, and any other argument
// is the grid itself. Messages name it the same way everywhere:
//   NAME:LINE:COLUMN: error: ...   (NAME is the file, "-" or "<argument>")
//   sudoku-puzzle: ...             (for what has no position)

#include "grid_reader.h"

#include <stdint.h>
#include <stdio.h>

struct GridSource {
    const char *operand;
    const char *name;    // in positions
    const char *spoken;  // in other messages: the file, "standard input", "the argument"
    FILE *file;          // nullptr for the argument
    TextInput text;
    GridReader reader;   // large: keep the source static
};

// 0 when a file cannot be opened, having said why. With GRID_FILE_ONLY, an
// operand that names no file is such a file, not a grid. column: the name of
// a CSV file's puzzle column (see startGrids).
enum GridOperand { GRID_OR_FILE, GRID_FILE_ONLY };
int openGridSource(const char *operand, GridSource *source, GridOperand kind = GRID_OR_FILE,
                   const char *column = nullptr);
void closeGridSource(GridSource *source);

// NAME:LINE:COLUMN: kind: ...
void sayAt(const GridSource *source, CellAt at, const char *kind, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 4, 5)))
#endif
    ;

// Says why a grid was refused, or why the reading stopped when a read failed
// (which is then the reason).
void sayRefusal(const GridSource *source, const GridProblem *problem);

// Says that the source holds no grid at all.
void sayNoGrid(const GridSource *source);

// Says why the records ended before the text did: the read error that
// ended it, or why none of it can be read (gridFileProblem); 0 when the
// text was read to its end.
int sayWhyRecordsEnded(const GridSource *source);

// The givens must keep the rule among themselves, as the stepper checks
// them: 1 when one does not, with where and why in problem.
int findClash(const Grid *grid, GridProblem *problem);

// The grid to import: the only one, or the number-th (from 1) when number is
// not 0. 0 when there is none to take, having said why: a grid that cannot
// be read, a collection without a number, a number past the last.
int pickGrid(GridSource *source, int64_t number, GridRecord *record);

#endif
