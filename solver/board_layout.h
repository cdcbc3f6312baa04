#ifndef SOLVER_BOARD_LAYOUT_H
#define SOLVER_BOARD_LAYOUT_H

// The board view's text: its frame and highlight, for the run's printBoard,
// which draws it through the console as it goes, and the view laid out
// whole (layBoardView) for the companion's pictures, which repeat it in their
// own media. The pictures' test holds layBoardView to printBoard's bytes and
// highlights. Nothing here draws.

#include <stddef.h>
#include <stdio.h>
#include <string.h>

enum { BOARD_VIEW_LINES = 20 };

// The console attribute of the values the search has placed: bright green
// on black.
enum { BOARD_VIEW_HIGHLIGHT = 10 };

inline constexpr char boardViewHeader[] =
    "    | 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 |\n"
    " ===+===+===+===+===+===+===+===+===+===+\n";
inline constexpr char boardViewSeparator[] = "\n ---+---+---+---+---+---+---+---+---+---+\n";

// Room for the whole view, whatever the board holds: a value takes at most
// 11 characters ("%2d" of an int), its field 2 more.
enum { BOARD_VIEW_VALUE_MAX = 11 };
enum {
    BOARD_VIEW_MAX = (int)sizeof boardViewHeader +
                     9 * (5 + 9 * (BOARD_VIEW_VALUE_MAX + 2) + (int)sizeof boardViewSeparator)
};

// A value's characters as "%2d" writes them (right-aligned in at least two),
// written at `at`; returns how many. Values of a board are almost always
// below 100 and are formatted directly.
inline size_t writeBoardViewValue(char *at, int value)
{
    if (value < 0 || value > 99) {
        char digits[16];
        const size_t length = (size_t)snprintf(digits, sizeof digits, "%2d", value);
        memcpy(at, digits, length);
        return length;
    }
    at[0] = value < 10 ? ' ' : (char)('0' + value / 10);
    at[1] = (char)('0' + value % 10);
    return 2;
}

// A row's label, " %2d |", written at `at`; returns how many characters.
inline size_t writeBoardViewRowLabel(char *at, int row)
{
    at[0] = ' ';
    const size_t length = 1 + writeBoardViewValue(at + 1, row);
    memcpy(at + length, " |", 2);
    return length + 2;
}

// The view laid out whole: its text and where its highlighted values stand.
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
// openCells that the search has filled highlighted, as printBoard shows them.
void layBoardView(const int board[][9], int openCount, const int *openCells, BoardViewText *view);

#endif
