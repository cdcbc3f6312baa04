// The run: load the givens, then walk the whole search one key press a step.

#include "board.h"
#include "board_view.h"
#include "puzzle_file.h"
#include "runtime.h"
#include "screen_layout.h"
#include "utilwin32.h"

#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>

// 64 bits: keys piped into a search that never ends would take an int past
// its range in under an hour.
static int64_t solCount;

// One step: show the board as it stands, wait for a key, then either count a
// complete grid or try each admitted digit in the cell openCells[depth].
static void countUp(int openCount, const int *openCells, int board[][9], int depth)
{
    static int64_t nCalls;
    gotoxy(1, STEP_ROW);
    printf(STEP_LINE, nCalls);
    ++nCalls;
    printBoard(board, openCount, openCells);
    if (getKey() == KEY_ESCAPE)
        exit(1);

    if (depth > openCount - 1) {
        ++solCount;
        printf("\n" SOLUTION_BANNER "\n", solCount);
        printBoard(board, openCount, openCells);
        return;
    }

    const int cell = openCells[depth];
    const int row = cell / 9;
    const int column = cell % 9;
    board[row][column] = 0;
    for (int digit = 1; digit <= 9; ++digit) {
        if (isValid(board, row, column, digit)) {
            board[row][column] = digit;
            countUp(openCount, openCells, board, depth + 1);
        }
    }
    board[row][column] = 0;
}

int main()
{
    Board board = {};
    int openCells[81];

    clrscr();
    FILE *in = fopen(puzzleFileName, "r");
    int valid = 0;
    int readable = 0;
    if (in != nullptr) {
        valid = loadGivens(in, board);
        readable = !ferror(in);  // a directory opens but cannot be read
        fclose(in);
    }
    if (!readable) {
        printf("cannot open the file %s!!\n", puzzleFileName);
        exit(1);
    }
    const int openCount = listOpenCells(board, openCells);
    if (!valid) {
        puts("The input configuration is invalid!");
        exit(1);
    }

    const long start = clockMillis();
    countUp(openCount, openCells, board, 0);
    const long end = clockMillis();
    const double seconds = (double)(end - start) / 1000.0;

    printf("\nTotal %" PRId64 " solutions", solCount);
    printf(" found in %2.1f seconds\n", seconds);
    printf("Press any key to continue...");
    getKey();
    return 0;
}
