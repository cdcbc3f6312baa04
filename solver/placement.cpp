#include "board.h"

// The rule looks in this order and stops at the first equal value: the
// column, then the row, then the box. The cell itself belongs to all three.
static inline Conflict scan(const int board[][9], int row, int column, int value)
{
    if ((unsigned)row > 8u || (unsigned)column > 8u)
        return Conflict{OUTSIDE_BOARD, row, column};  // nothing outside the board is ever read
    for (int i = 0; i < 9; ++i)
        if (board[i][column] == value)
            return Conflict{IN_COLUMN, i, column};
    for (int i = 0; i < 9; ++i)
        if (board[row][i] == value)
            return Conflict{IN_ROW, row, i};
    const int boxRow = 3 * (row / 3);
    const int boxColumn = 3 * (column / 3);
    for (int r = boxRow; r < boxRow + 3; ++r)
        for (int c = boxColumn; c < boxColumn + 3; ++c)
            if (board[r][c] == value)
                return Conflict{IN_BOX, r, c};
    return Conflict{NO_CONFLICT, row, column};
}

int isValid(const int board[][9], int row, int column, int digit)
{
    return scan(board, row, column, digit).place == NO_CONFLICT;
}

Conflict findConflict(const int board[][9], int row, int column, int value)
{
    return scan(board, row, column, value);
}
