#ifndef SOLVER_BOARD_LAYOUT_H
#define SOLVER_BOARD_LAYOUT_H

// The board view's text, laid out once for everything that shows it: the
// run's printBoard draws it through the console, and the companion's
// pictures repeat it in their own media. Nothing here draws.

#include <stddef.h>

enum { BOARD_VIEW_LINES = 20 };

// The console attribute of the values the search has placed: bright green
// on black.
enum { BOARD_VIEW_HIGHLIGHT = 10 };

// Room for the whole view, whatever the board holds: a value takes at most
// 11 characters ("%2d" of an int), a field 2 more.
enum { BOARD_VIEW_FIELD_MAX = 11 + 2 };
enum { BOARD_VIEW_MAX = 84 + 9 * (5 + 9 * BOARD_VIEW_FIELD_MAX + 44) };

struct BoardViewValue {
    int at, length;  // where the value stands in the text, and its characters
    int cell;        // row * 9 + column
};

struct BoardViewText {
    char bytes[BOARD_VIEW_MAX];  // the 20 lines, each ended by '\n'; not terminated
    int length;
    int highlightCount;
    BoardViewValue highlights[81];  // the values shown in the highlight, in text order
};

// The view of board: the givens plain, and the digits in the first entries of
// openCells that the search has filled highlighted.
void layBoardView(const int board[][9], int openCount, const int *openCells, BoardViewText *view);

#endif
