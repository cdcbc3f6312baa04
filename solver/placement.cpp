#include "board.h"

int isValid(const int board[][9], int row, int column, int digit)
{
    if ((unsigned)row > 8u || (unsigned)column > 8u)
        return 0;  // nothing outside the board is ever read
    for (int i = 0; i < 9; ++i)
        if (board[i][column] == digit)
            return 0;
    for (int i = 0; i < 9; ++i)
        if (board[row][i] == digit)
            return 0;
    const int boxRow = 3 * (row / 3);
    const int boxColumn = 3 * (column / 3);
    for (int r = boxRow; r < boxRow + 3; ++r)
        for (int c = boxColumn; c < boxColumn + 3; ++c)
            if (board[r][c] == digit)
                return 0;
    return 1;
}
