#ifndef COMPANION_BLOCKS_H
#define COMPANION_BLOCKS_H

// Grouping lines into records, for text that is not CSV: one grid a line
// (LAYOUT_LINES, and a block whose first line holds a grid), or grids over
// several lines between blank or header lines (LAYOUT_BLOCKS): nine rows, a
// drawing, a table copied from a web page, or cells read in order whatever
// their lines. A grid that cannot be read is refused past its line in a
// list of one grid a line, past its nine lines in rows, else past its
// block.

#include "grid_items.h"
#include "line_class.h"

enum BlockKind {
    BLOCK_NONE,   // no cells yet since the last blank or header line
    BLOCK_LINES,  // one grid a line
    BLOCK_ROWS,   // rows gathered into grids of nine lines
    BLOCK_FREE,   // cells read in order whatever their lines
    BLOCK_SKIP,   // a grid of the block was refused: on to the next block
};

// Large (it keeps the nine lines of a drawing): keep it static.
struct Blocks {
    BlockKind block;
    TextLine rows[9];  // BLOCK_ROWS: the lines gathered for the grid
    int rowCount;
    Piece free;        // BLOCK_FREE: the cells so far
    long freeFrom, freeTo;
    int blanksWidth;   // a block of one line: blanksNotCellsWidth of it
};

void startBlocks(Blocks *b);

// A line of a text of blocks.
void takeBlockLine(Blocks *b, ItemQueue *queue, const TextLine *line, const LineFacts *facts);

// The end of the text: the block so far is read.
void endBlocks(Blocks *b, ItemQueue *queue);

// A line of a list of one grid a line: each line of cells is a record.
void takeListLine(ItemQueue *queue, const TextLine *line, const LineFacts *facts);

#endif
