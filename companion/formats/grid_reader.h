#ifndef COMPANION_GRID_READER_H
#define COMPANION_GRID_READER_H

// The grids of a text as people exchange them, one after another: a single
// grid (one line, nine lines, a drawing, or cells spread over lines in any
// way), a grid and its solution, or a collection (one grid a line, blocks of
// nine lines between blank or header lines, or the puzzle column of a CSV
// file with a header row).
//
// A grid that cannot be read is told with where and why, and the reading
// goes on past it: past the line, in a collection of one grid a line or of
// CSV rows, else past its block. Memory stays bounded whatever the input.

#include "grid_line.h"
#include "text_input.h"

struct Grid {
    int digits[81];  // 0 for an open cell
    CellAt at[81];   // where each cell was written
};

struct GridRecord {
    Grid puzzle;
    int hasSecond;  // a grid followed, meant as the puzzle's solution
    Grid second;
};

enum { PROBLEM_TEXT_MAX = 200 };

struct GridProblem {
    CellAt at;
    char text[PROBLEM_TEXT_MAX];
};

enum GridResult { GRID_FOUND, GRID_REFUSED, GRID_NONE_LEFT };

enum BlockKind {
    BLOCK_NONE,   // no cells yet since the last blank or header line
    BLOCK_LINES,  // one grid a line
    BLOCK_ROWS,   // rows gathered into grids of nine lines
    BLOCK_FREE,   // cells read in order whatever their lines
    BLOCK_SKIP,   // a grid of the block was refused: on to the next block
};

enum ItemKind { ITEM_NONE, ITEM_PIECE, ITEM_PROBLEM };

struct GridItem {
    ItemKind kind;
    Piece piece;
    GridProblem problem;
};

// Large (it keeps the nine lines of a drawing): keep it static.
struct GridReader {
    TextInput *text;
    TextLine line;
    int firstLineSeen;   // the first line that could be a CSV header was looked at
    int csvColumn;       // the puzzle column of a CSV file, from 0; -1 when not CSV
    int csvDelimiter;
    BlockKind block;
    TextLine rows[9];    // BLOCK_ROWS: the lines gathered for the grid
    int rowCount;
    Piece free;          // BLOCK_FREE: the cells so far
    long freeFrom, freeTo;
    GridItem ready[2];   // found, not yet handed out
    int readyCount;
    GridItem ahead;      // read past a grid to see whether its solution follows
    int nonBlankLines;   // the first two tell a puzzle file
    int looksLikePuzzleFile;  // a count alone on the first line, then "row,column,value"
};

void startGrids(GridReader *r, TextInput *text);

// The next grid, or why it cannot be read, or GRID_NONE_LEFT at the end of
// the text (or of what could be read: see text->readError).
GridResult nextGrid(GridReader *r, GridRecord *record, GridProblem *problem);

#endif
