// watch [FILE | -]: the stepper's search as a full-screen view to go through
// at will: step by step, back, by the hundred, to a solution, a dead end or
// any step, or played at a pace, with what each step does in trace's words.

#include "cli.h"
#include "commands.h"
#include "diagnose.h"
#include "puzzle_file.h"
#include "runtime.h"
#include "watch_session.h"

#include <stdio.h>
#include <string.h>

int runWatch(int argc, char **argv)
{
    int operands = 0;
    const WordsResult words = readWords("watch", argc, argv, nullptr, 0, nullptr, &operands);
    if (words != WORDS_READ)
        return words == WORDS_HELP ? SHOW_HELP : 2;
    const char *const path = puzzleFileOperand("watch", operands, argv);
    if (path == nullptr)
        return 2;
    static Puzzle puzzle;
    if (!diagnosePuzzle(path, &puzzle))
        return 1;
    // With the puzzle from standard input, the keys come from the terminal.
    const int keys = strcmp(path, "-") != 0 || keysFromConsole();
    if (!keys || !interactiveConsole()) {
        fprintf(stderr, "sudoku-puzzle: watch needs a terminal for its keys and its screen; "
                        "'sudoku-puzzle trace' writes the same search as text\n");
        return 1;
    }
    return watchSession(puzzle.board, puzzle.openCount, puzzle.openCells, countingBudget());
}
