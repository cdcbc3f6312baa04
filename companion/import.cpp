// import [-o FILE] [--number N] [GRID | FILE | -]: a grid as people share
// it becomes the stepper's puzzle file. See grid_reader.h for what is read.

#include "board.h"
#include "cli.h"
#include "commands.h"
#include "diagnose.h"
#include "grid_reader.h"
#include "grid_source.h"
#include "output.h"
#include "safe_file.h"
#include "walk.h"

#include <inttypes.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>

namespace {

// A second grid meant as the solution: complete, the puzzle's givens where it
// has them, and the rule kept. Says the first cell, in reading order, where
// it is not so.
void checkSolution(const GridSource *source, const GridRecord *record)
{
    const Grid &puzzle = record->puzzle, &second = record->second;
    const char *const notIt = "the grid after the puzzle is not its solution";
    int board[9][9] = {};
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9, column = cell % 9, digit = second.digits[cell];
        const Conflict c = findConflict(board, row, column, digit);
        if (digit == 0)
            sayAt(source, second.at[cell], "warning", "%s: (%d,%d) is open", notIt, row, column);
        else if (puzzle.digits[cell] != 0 && puzzle.digits[cell] != digit)
            sayAt(source, second.at[cell], "warning", "%s: (%d,%d) holds %d where the puzzle gives %d", notIt, row,
                  column, digit, puzzle.digits[cell]);
        else if (c.place != NO_CONFLICT)
            sayAt(source, second.at[cell], "warning", "%s: the %d at (%d,%d) is already in its %s, at (%d,%d)", notIt,
                  digit, row, column, placeName(c.place), c.row, c.column);
        else {
            board[row][column] = digit;
            continue;
        }
        return;
    }
}

// One line on standard error once the puzzle file is written: the givens and,
// when the count fits the budget, the solutions, with a warning for none or
// more than one.
void summarize(const char *output, int number, const GridSource *source, const int board[][9])
{
    int openCells[81];
    const int openCount = listOpenCells(board, openCells);
    const int64_t budget = countingBudget();
    const SearchCount size = countSearch(board, openCount, openCells, budget);
    fputs("sudoku-puzzle: ", stderr);
    if (output != nullptr && strcmp(output, "-") != 0)
        fprintf(stderr, "wrote %s: ", output);
    if (number > 0)
        fprintf(stderr, "puzzle %d of %s, ", number, source->spoken);
    fprintf(stderr, "%d given%s", 81 - openCount, 81 - openCount == 1 ? "" : "s");
    if (!size.complete) {
        fprintf(stderr, "; solutions not counted: the search takes more than %" PRId64 " steps\n", budget);
        return;
    }
    fprintf(stderr, ", %" PRId64 " solution%s\n", size.solutions, size.solutions == 1 ? "" : "s");
    if (size.solutions == 0)
        fputs("sudoku-puzzle: warning: the puzzle has no solution; the stepper's search ends without one\n", stderr);
    else if (size.solutions > 1)
        fprintf(stderr, "sudoku-puzzle: warning: the puzzle has %" PRId64 " solutions; the stepper shows each\n",
                size.solutions);
}

const Option options[] = {
    {"--output", "-o", 1},
    {"--number", "-n", 1},
};
enum { OUTPUT, NUMBER };

}  // namespace

int runImport(int argc, char **argv)
{
    const char *values[2];
    int operands = 0;
    const WordsResult words = readWords("import", argc, argv, options, 2, values, &operands);
    if (words != WORDS_READ)
        return words == WORDS_HELP ? SHOW_HELP : 2;
    if (operands > 1)
        return usageError("import", "too many arguments: one GRID or FILE at most");
    const int number = values[NUMBER] != nullptr ? (int)positiveCount(values[NUMBER], INT_MAX) : 0;
    if (values[NUMBER] != nullptr && number == 0)
        return usageError("import", "--number needs a number from 1, not '%s'", values[NUMBER]);
    static GridSource source;
    if (!openGridSource(operands == 1 ? argv[0] : "-", &source))
        return 1;
    static GridRecord record;
    const bool picked = pickGrid(&source, number, &record);
    closeGridSource(&source);
    GridProblem clash;
    if (!picked)
        return 1;
    if (findClash(&record.puzzle, &clash)) {
        sayAt(&source, clash.at, "error", "%s", clash.text);
        return 1;
    }
    if (record.hasSecond)
        checkSolution(&source, &record);
    int board[9][9];
    for (int cell = 0; cell < 81; ++cell)
        board[cell / 9][cell % 9] = record.puzzle.digits[cell];
    const char *output = values[OUTPUT] != nullptr ? values[OUTPUT] : "-";
    if (!writePuzzleFileSafely(output, board))
        return 1;
    summarize(output, number, &source, board);
    return 0;
}
