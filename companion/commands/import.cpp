// import [-o FILE] [--number N] [GRID | FILE | -]: a grid as people share
// it becomes the stepper's puzzle file. See grid_reader.h for what is read.

#include "board.h"
#include "commands.h"
#include "counting.h"
#include "grid_reader.h"
#include "grid_source.h"
#include "messages.h"
#include "naming.h"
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
    // board holds only the second grid's cells accepted so far, in reading order, so findConflict
    // compares each digit with earlier cells alone, and a clash is reported at the later cell,
    // naming the earlier one.
    int board[9][9] = {};
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9, column = cell % 9, digit = second.digits[cell];
        const Conflict c = findConflict(board, row, column, digit);
        // The order of tests picks the message: an open cell first, then a digit that differs from
        // the puzzle's given, then a conflict findConflict found.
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
        // Only the first fault is warned about; they are warnings, so runImport still writes the
        // puzzle.
        return;
    }
}

// One line on standard error once the puzzle file is written: the givens and,
// when the count fits the budget, the solutions, with a warning for none or
// more than one.
void summarize(const char *output, int64_t number, const GridSource *source, const int board[][9])
{
    // countSearch stops at the budget (stepBudget unless SUDOKU_PUZZLE_STEP_BUDGET sets another);
    // then size.complete is false and no solution count is given.
    int openCells[81];
    const int openCount = listOpenCells(board, openCells);
    const int64_t budget = countingBudget();
    const SearchCount size = countSearch(board, openCount, openCells, budget);
    char line[2 * 4096 + 256];  // room for a path, and for the source named by one
    int length = 0;
    // The line is built in pieces; snprintf returns the length it wanted, which may pass the
    // buffer, so a later piece is added only while length is still inside it. Standard output
    // ("-") is not named as written.
    if (output != nullptr && strcmp(output, "-") != 0)
        length += snprintf(line + length, sizeof line - (size_t)length, "wrote %s: ", output);
    // number stays 0 when --number was not given, and then no collection is named; with it the
    // line reads like "wrote data4_6.txt: puzzle 3 of ", then source->spoken.
    if (number > 0 && length < (int)sizeof line)
        length += snprintf(line + length, sizeof line - (size_t)length, "puzzle %" PRId64 " of %s, ", number,
                           source->spoken);
    if (length < (int)sizeof line)
        snprintf(line + length, sizeof line - (size_t)length, "%d given%s", 81 - openCount, plural(81 - openCount));
    if (!size.complete) {
        sayPlain("%s; solutions not counted: the search takes more than %" PRId64 " steps", line, budget);
        return;
    }
    sayPlain("%s, %" PRId64 " solution%s", line, size.solutions, plural(size.solutions));
    // No open cell is tested first, so that warning stands in for any about the solution count.
    if (openCount == 0)
        sayWarning("no cell is open: the stepper shows the grid as its one step");
    else if (size.solutions == 0)
        sayWarning("the puzzle has no solution; the stepper's search ends without one");
    else if (size.solutions > 1)
        sayWarning("the puzzle has %" PRId64 " solutions; the stepper shows each", size.solutions);
}

// The order here must match the enum below: readWords puts the value of options[i] in values[i].
const Option options[] = {
    {"--output", "-o", FILE_VALUE, "FILE",
     "write FILE, only when the import succeeds: FILE is\nreplaced whole, and a refusal leaves it as it was", nullptr},
    {"--number", "-n", NUMBER_VALUE, "N",
     "the N-th puzzle of a collection, counting from 1; a\npuzzle that cannot be read keeps its number", nullptr},
    {"--column", nullptr, NAME_VALUE, "NAME", "the CSV file's puzzles are in its column NAME", nullptr},
};
enum { OUTPUT, NUMBER, COLUMN, OPTION_COUNT };

int runImport(int argc, char **argv)
{
    const char *values[OPTION_COUNT];
    int operands = 0;
    const WordsResult words = readWords("import", argc, argv, options, OPTION_COUNT, values, &operands);
    if (words != WORDS_READ)
        return words == WORDS_HELP ? SHOW_HELP : 2;
    // readWords moved the operands to the front of argv, so argv[0] is the one GRID or FILE; with
    // none, standard input is read.
    if (operands > 1)
        return usageError("import", "too many arguments: one GRID or FILE at most");
    int64_t number = 0;
    // --number takes 1 up to INT64_MAX; left out, number stays 0 and pickGrid is given that.
    if (values[NUMBER] != nullptr && !readCountOption("import", "--number", values[NUMBER], INT64_MAX, &number))
        return 2;
    static GridSource source;
    if (!openGridSource(operands == 1 ? argv[0] : "-", &source, GRID_OR_FILE, values[COLUMN]))
        return 1;
    static GridRecord record;
    const bool picked = pickGrid(&source, number, &record);
    // The source is closed as soon as picking ends, whether or not it found the record.
    closeGridSource(&source);
    GridProblem clash;
    if (!picked)
        return 1;
    // A puzzle that breaks the rule is refused before anything is written, so a FILE named by -o
    // is left as it was.
    if (findClash(&record.puzzle, &clash)) {
        sayAt(&source, clash.at, "error", "%s", clash.text);
        return 1;
    }
    if (record.hasSecond)
        checkSolution(&source, &record);
    int board[9][9];
    // Reading order to rows and columns: cell 40 is row 4, column 4; an open cell stays 0.
    for (int cell = 0; cell < 81; ++cell)
        board[cell / 9][cell % 9] = record.puzzle.digits[cell];
    // Without -o the output is "-", standard output, which summarize then doesn't name as written.
    const char *output = values[OUTPUT] != nullptr ? values[OUTPUT] : "-";
    if (!writePuzzleFileSafely(output, board))
        return 1;
    // The summary comes only after a successful write.
    summarize(output, number, &source, board);
    return 0;
}

}  // namespace

// The entry commands lists: its help text has {open-cells} filled in by sayHelpText, and the same
// options table with OPTION_COUNT serves runImport's parsing, the --help option list and the
// completion script.
const Command importCommand = {
    "import",
    runImport,
    "[-o FILE] [--number N] [--column NAME] [GRID | FILE | -]",
    "a grid as people share it, to a puzzle file",
    "The grid comes from FILE when the argument names a file, from standard\n"
    "input when it is - or not given, and otherwise is the argument itself.\n"
    "\n"
    "Cells are read row by row: 1 to 9 are givens; {open-cells} are open cells.\n"
    "Blanks and drawing characters (| + = - : , and box drawing) stand between\n"
    "cells; a blank or - is an open cell in a line of exactly 81 characters and\n"
    "in a drawing with fixed columns; in rows copied from a web page's table,\n"
    "an empty field between tabs is an open cell. Lines that start with # or [\n"
    "and lines mostly of words are headers. UTF-8 (with or without a byte\n"
    "order mark) and UTF-16 with a byte order mark are read, with LF, CR LF or\n"
    "CR line ends.\n"
    "\n"
    "A complete grid right after the puzzle (162 cells on a line, or the next\n"
    "grid) is taken as its solution; a warning says when it is not one. A\n"
    "collection of puzzles needs --number: one a line (a label before the\n"
    "grid and a rating, name or # comment after it are passed over, and a\n"
    "grid may stand in double quotes), blocks of lines between blank or\n"
    "header lines, or the records of a CSV file with a header row, read by\n"
    "its puzzle column (puzzle, quizzes, grid, ..., or --column NAME). Each\n"
    "record keeps its number, read or refused.\n"
    "A complete grid alone imports with a warning: no cell is open.\n",
    options,
    OPTION_COUNT,
    "Without -o the puzzle file goes to standard output. After a success, a\n"
    "line on standard error gives the givens and the solutions.\n"
    "\n"
    "  " TOOL_NAME " import '53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79' -o data4_6.txt\n"
    "  " TOOL_NAME " import puzzles.txt --number 3 -o data4_6.txt\n",
};
