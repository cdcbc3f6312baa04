#ifndef COMPANION_GRID_LINE_H
#define COMPANION_GRID_LINE_H

// What each character of a grid is, and the cells a stretch of text holds.
//
// A digit 1 to 9 is a given; 0 . _ * x X are open cells. Blanks, '-', the
// drawing characters | + = : , ; and the Unicode box-drawing block stand
// between cells. A blank or '-' is an open cell only where the columns are
// fixed: a run of exactly 81 characters, or a drawing whose rows put their
// cells in the same columns (see drawing.h).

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

// A given or an open cell.
int isCell(int c);

// A letter of a word: a header's, not a cell's (x and X are open cells).
int isWordLetter(int c);

// Blank or tab: what separates the words of a line.
int isWhitespace(int c);

enum {
    PIECE_MAX = 162,   // a grid and its solution
    HALF_A_GRID = 41,  // more cells than this on a line: a grid's line, not a row
};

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

// 81 cells, or 162: a grid, or a grid and its solution.
int holdsGrids(int cells);

// Characters with where each stands: a line's (at is nullptr: line `line`,
// column index + 1) or a CSV field's, which may run over several lines.
struct Characters {
    const int *text;
    const CellAt *at;
    long line;
};

Characters charactersOf(const TextLine *line);
CellAt placeOf(const Characters *characters, int index);

// The cells of characters[from..to), blanks between cells (or, in a run of
// exactly 81 characters with no separator but '-', every character a
// cell), added to piece. Returns -1 when every character is read, else the
// index of the first character that is neither a cell nor a separator (the
// cells around it are added all the same).
int readCellsOf(const Characters *characters, int from, int to, Piece *piece);
int readCells(const TextLine *line, int from, int to, Piece *piece);

// A row copied from a web page's table: cells between tabs, an empty field
// for an open cell, at most nine fields. Returns the fields it has (0 when
// the line is not such a row); readTableRow adds its nine cells, the open
// cells a copy may leave off at its end included.
int tableFields(const TextLine *line);
void readTableRow(const TextLine *line, Piece *piece);

#endif
