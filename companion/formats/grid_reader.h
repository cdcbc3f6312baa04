#ifndef COMPANION_GRID_READER_H
#define COMPANION_GRID_READER_H

// The grids of a text as people exchange them, one record after another:
// a single grid (one line, nine lines, a drawing, a table copied from a web
// page, or cells spread over lines in any way), a grid and its solution, or
// a collection (one grid a line, blocks of lines between blank or header
// lines, or the puzzle column of a CSV file with a header row).
//
// Reading goes in two stages: each line is classified once (line_class.h),
// then lines are grouped into records by a layout chosen from the text as a
// whole (layout.h). Each record is accepted or refused on its own, and a
// refused one keeps its place: the records after it keep their numbers.
// Memory stays bounded whatever the input.

#include "blocks.h"
#include "csv.h"
#include "grid_items.h"
#include "layout.h"
#include "puzzle_file_look.h"

struct Grid {
    int digits[81];  // 0 for an open cell
    CellAt at[81];   // where each cell was written
};

struct GridRecord {
    Grid puzzle;
    int hasSecond;  // a grid followed, meant as the puzzle's solution
    Grid second;
};

enum GridResult { GRID_FOUND, GRID_REFUSED, GRID_NONE_LEFT };

// The lines read ahead to choose the layout, handed out again in order.
struct HeldLine {
    long number;
    LineFacts facts;
    int kept;  // index in LookAhead.kept of its characters, -1 when only its kind matters
};

struct LookAhead {
    HeldLine held[LOOK_AHEAD_LINES];
    int count, next;
    TextLine kept[LOOK_AHEAD_CELL_LINES];
    int keptCount;
};

// Large (it keeps lines read ahead and the nine lines of a drawing): keep it static.
struct GridReader {
    TextInput *text;
    const char *column;  // the CSV column asked for by name, or nullptr
    GridLayout layout;
    int contentSeen;     // a line other than blank or comment has been read
    long headerLine;     // the first line that is not blank or a comment
    int headerSeparator, headerFields;  // that line, when it looks like a CSV header
    int fileProblemSet;  // LAYOUT_NONE: why no record can be read
    GridProblem fileProblem;
    TextLine line;       // the line in hand
    LineFacts facts;
    LookAhead ahead;
    Blocks blocks;
    CsvRecord csv;
    ItemQueue queue;
    GridItem pending;    // read past a grid to see whether its solution follows
    PuzzleFileLook puzzleFileLook;
};

// column: the name of the puzzle column of a CSV file, or nullptr for the
// names puzzles go by.
void startGrids(GridReader *r, TextInput *text, const char *column = nullptr);

// The next record: a grid, or why it cannot be read, or GRID_NONE_LEFT at
// the end of the text (or of what could be read: see text->readError, and
// gridFileProblem).
GridResult nextGrid(GridReader *r, GridRecord *record, GridProblem *problem);

// Why the text holds no record that can be read at all (a CSV file whose
// puzzle column is not found); nullptr when there is no such reason.
const GridProblem *gridFileProblem(const GridReader *r);

#endif
