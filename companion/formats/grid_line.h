#ifndef COMPANION_GRID_LINE_H
#define COMPANION_GRID_LINE_H

// The lines of a grid as people write them: what each character is, what
// kind of line it is, and the cells it holds.
//
// A digit 1 to 9 is a given; 0 . _ * x X are open cells. Blanks, '-', the
// drawing characters | + = : , ; and the Unicode box-drawing block stand
// between cells. A blank or '-' is an open cell only where the columns are
// fixed: a line of exactly 81 characters, or a drawing whose rows put their
// cells in the same columns.

#include "text_input.h"

// The characters that write an open cell, and the same as a message lists
// them: "0 . _ * x X".
extern const char openCellCharacters[];
int isOpenCellCharacter(long c);
const char *openCellList(void);

enum CharKind {
    CHAR_GIVEN,  // 1 to 9
    CHAR_OPEN,   // an open cell
    CHAR_BLANK,  // ' ' or '-': an open cell in fixed columns, else between cells
    CHAR_SPACE,  // a tab and its kind: only ever between cells
    CHAR_BAR,    // a drawing character or a separator between grids
    CHAR_OTHER,  // none of these
};

CharKind kindOf(int c);

enum LineKind {
    LINE_BLANK,   // nothing but blanks
    LINE_HEADER,  // a comment (#), a section ([...]) or words
    LINE_BORDER,  // drawing characters only: part of a drawing, no cells
    LINE_CELLS,   // a row of cells, or a line of cells, or a row left empty
};

LineKind kindOfLine(const TextLine *line);

enum { PIECE_MAX = 162 };  // a grid and its solution

struct CellAt {
    long line;
    int column;  // from 1, in characters
};

// Cells read in order, with where each stands.
struct Piece {
    int count;  // cells found; past PIECE_MAX + 1 they are counted, not kept
    int digits[PIECE_MAX + 1];  // one more, to say where too many begin
    CellAt at[PIECE_MAX + 1];
};

void addCell(Piece *piece, int digit, long line, int column);

// The cells of line->characters[from..to), blanks between cells (or, in a
// run of exactly 81 characters with no separator but '-', every character a
// cell), added to piece. Returns -1 when every character is read, else the
// index of the first character that is neither a cell nor a separator (the
// cells around it are added all the same).
int readCells(const TextLine *line, int from, int to, Piece *piece);

// The nine rows of a drawing read by fixed columns, where some rows leave
// cells blank: 1 with 81 cells added to piece, 0 when the columns are not
// fixed (then piece is as it was).
int readFixedColumns(const TextLine *const rows[9], Piece *piece);

#endif
