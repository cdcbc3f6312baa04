// import [GRID]: a grid as puzzles are shared (81 cells, row by row; digits
// are givens, 0 and . are open; blanks and drawing characters are skipped)
// becomes a puzzle file for the stepper on standard output.

#include "board.h"
#include "commands.h"
#include "diagnose.h"
#include "output.h"
#include "puzzle_file.h"

#include <stdio.h>
#include <string.h>

namespace {

struct Grid {
    int cells[81];
    int count;
};

bool isSeparator(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '|' || c == '-' ||
           c == '+' || c == '=';
}

// Takes one character of the grid; false, having said why, when it is neither
// a cell nor a separator. Cells past the 81st are counted, not kept.
bool takeCharacter(Grid *grid, int c, long line, long column)
{
    if (isSeparator(c))
        return true;
    if ((c >= '0' && c <= '9') || c == '.') {
        if (grid->count < 81)
            grid->cells[grid->count] = c == '.' ? 0 : c - '0';
        ++grid->count;
        return true;
    }
    char room[16];
    fprintf(stderr, "sudoku-puzzle: import: line %ld, column %ld: %s is neither a cell (1-9, 0 or .) nor a separator\n",
            line, column, describeCharacter(c, room));
    return false;
}

bool readGrid(Grid *grid, const char *text, FILE *in)
{
    long line = 1, column = 0;
    for (size_t i = 0;; ++i) {
        const int c = text != nullptr ? (unsigned char)text[i] : getc(in);
        if (c == (text != nullptr ? '\0' : EOF))
            break;
        ++column;
        if (!takeCharacter(grid, c, line, column))
            return false;
        if (c == '\n') {
            ++line;
            column = 0;
        }
    }
    if (grid->count != 81) {
        fprintf(stderr, "sudoku-puzzle: import: found %d cell%s; a grid has 81\n", grid->count,
                grid->count == 1 ? "" : "s");
        return false;
    }
    return true;
}

// The givens must keep the rule among themselves, as the stepper checks them.
bool keepsTheRule(const Grid *grid)
{
    int board[9][9] = {};
    for (int cell = 0; cell < 81; ++cell) {
        const int digit = grid->cells[cell];
        if (digit == 0)
            continue;
        const int row = cell / 9, column = cell % 9;
        const Conflict c = findConflict(board, row, column, digit);
        if (c.place != NO_CONFLICT) {
            fprintf(stderr, "sudoku-puzzle: import: the %d at row %d, column %d is already in its %s, at row %d, column %d\n",
                    digit, row, column, placeName(c.place), c.row, c.column);
            return false;
        }
        board[row][column] = digit;
    }
    return true;
}

}  // namespace

int runImport(int argc, char **argv)
{
    if (argc > 1)
        return 2;
    const bool fromInput = argc == 0 || strcmp(argv[0], "-") == 0;
    Grid grid = {};
    if (!readGrid(&grid, fromInput ? nullptr : argv[0], stdin) || !keepsTheRule(&grid))
        return 1;
    int board[9][9];
    for (int cell = 0; cell < 81; ++cell)
        board[cell / 9][cell % 9] = grid.cells[cell];
    writeGivens(stdout, board);
    outputDone();
    return 0;
}
