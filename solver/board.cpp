/*
 * Walks the board row by row, so open cell numbers come out in ascending order.
 */
#include "board.h"

int listOpenCells(const int board[][9], int openCells[81])
{
    int openCount = 0;
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            if (board[row][column] == 0)
                openCells[openCount++] = row * 9 + column;
    return openCount;
}
