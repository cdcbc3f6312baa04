// sudoku-puzzle: brings a puzzle to the stepper (import), says whether and
// why the stepper takes a file and how long its search is (check), writes
// the stepper's search out as text (trace), sizes up the puzzles of
// collections (survey), and shows the search to go through at will (watch).

#include "cli.h"
#include "commands.h"
#include "output.h"
#include "watch_keys.h"

#include <stdio.h>
#include <string.h>

#ifdef _WIN32
// A grid such as 53**7**** stays as it was typed, never expanded as a pattern.
int _dowildcard = 0;
#endif

#ifndef STEPPER_VERSION
#define STEPPER_VERSION "unknown"
#endif

namespace {

struct Command {
    const char *name;
    int (*run)(int argc, char **argv);  // the words after the name
    const char *usage;                  // the words it takes
    const char *purpose;                // one line for the overview
    const char *help;                   // the rest of its --help
};

const Command commands[] = {
    {"import", runImport, "[-o FILE] [--number N] [GRID | FILE | -]", "a grid as people share it, to a puzzle file",
     "The grid comes from FILE when the argument names a file, from standard\n"
     "input when it is - or not given, and otherwise is the argument itself.\n"
     "\n"
     "Cells are read row by row: 1 to 9 are givens; 0 . _ * x X are open cells.\n"
     "Blanks and drawing characters (| + = - : , and box drawing) stand between\n"
     "cells; a blank or - is an open cell in a line of exactly 81 characters and\n"
     "in a drawing with fixed columns. Lines that start with #, [ or a word are\n"
     "headers. UTF-8 (with or without a byte order mark) and UTF-16 with a byte\n"
     "order mark are read, with LF, CR LF or CR line ends.\n"
     "\n"
     "A complete grid right after the puzzle (162 cells on a line, or the next\n"
     "grid) is taken as its solution; a warning says when it is not one. A CSV\n"
     "file with a header row is read by its puzzle column (puzzle, quizzes,\n"
     "grid, ...). A collection of puzzles (one a line, blocks of nine lines, or\n"
     "CSV rows) needs --number.\n"
     "\n"
     "  -o, --output FILE  write FILE, only when the import succeeds: FILE is\n"
     "                     replaced whole, and a refusal leaves it as it was\n"
     "  -n, --number N     the N-th puzzle of a collection, counting from 1\n"
     "\n"
     "Without -o the puzzle file goes to standard output. After a success, a\n"
     "line on standard error gives the givens and the solutions.\n"
     "\n"
     "  sudoku-puzzle import '53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79' -o data4_6.txt\n"
     "  sudoku-puzzle import puzzles.txt --number 3 -o data4_6.txt\n"},
    {"check", runCheck, "[FILE | -]", "the stepper's verdict on FILE, why, and its search's size",
     "Reads FILE (data4_6.txt when not given, - for standard input) exactly as\n"
     "sudoku-stepper does. Exit status 0 when the stepper would start its\n"
     "search: then the steps, solutions, key presses, dead ends, the deepest\n"
     "step and the steps of the first solutions are printed. Exit status 1 when\n"
     "it would stop with a message: FILE:LINE:COLUMN: error: says why. Warnings\n"
     "name what the stepper accepts but was probably not meant.\n"},
    {"trace", runTrace, "[--steps N | --all] [FILE | -]", "the stepper's search, one line a step",
     "Writes the search of FILE (data4_6.txt when not given, - for standard\n"
     "input) as text, one line a step, numbered as the stepper numbers its\n"
     "steps: the digits refused in the step's cell and why, the digit placed,\n"
     "or a dead end (a cell that admits no digit) or a cell with no digit left,\n"
     "and the step the search goes back to. It stops after 50000000 steps, as\n"
     "check does, with a line that says so.\n"
     "\n"
     "  --steps N   stop after N steps instead\n"
     "  --all       go on to the end of the search\n"},
    {"survey", runSurvey, "[--csv] FILE...", "a row for each puzzle of collections",
     "Reads each FILE (- for standard input) as import does and prints a row\n"
     "for each puzzle: its number from 1, givens, steps, solutions, key\n"
     "presses, dead ends and the deepest step. A puzzle that cannot be imported,\n"
     "or that the stepper would refuse, gets its row with the reason.\n"
     "\n"
     "  --csv   comma-separated values with a header row and plain integers; a\n"
     "          count stopped at the budget is written >N (>=N for a count\n"
     "          that can only be at least N)\n"},
    {"watch", runWatch, "[FILE | -]", "the stepper's search on screen, to go back, jump and play",
     "Shows the search of FILE (data4_6.txt when not given, - for standard\n"
     "input) full screen, in a terminal of at least 80 x 24: each step as the\n"
     "stepper draws it, a solution's banner under its own step, a status line\n"
     "(the step of how many, the depth, the solutions and the dead ends so far)\n"
     "and what the step does in trace's words. With -, the puzzle is read to its\n"
     "end and the keys come from the terminal.\n"
     "\n"
     WATCH_KEY_LIST
     "\n"
     "The search is counted on while keys are awaited, up to 50000000 steps as\n"
     "check counts; End goes no further than that, g and the other keys go on.\n"
     "Exit status 1, with nothing drawn, when the stepper would refuse FILE or\n"
     "standard input or output is not a terminal.\n"},
};

int showOverview(void)
{
    for (size_t i = 0; i < sizeof commands / sizeof commands[0]; ++i)
        say("%s sudoku-puzzle %s %s\n", i == 0 ? "usage:" : "      ", commands[i].name, commands[i].usage);
    say("       sudoku-puzzle --help | --version\n\n");
    for (const Command &c : commands)
        say("  %-8s %s\n", c.name, c.purpose);
    say("\n'sudoku-puzzle COMMAND --help' tells more of a command.\n"
        "Exit status: 0 done, 1 input refused, 2 usage error.\n");
    outputDone();
    return 0;
}

int showHelp(const Command *c)
{
    say("usage: sudoku-puzzle %s %s\n\n%s", c->name, c->usage, c->help);
    outputDone();
    return 0;
}

const Command *findCommand(const char *name)
{
    for (const Command &c : commands)
        if (strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

}  // namespace

int main(int argc, char **argv)
{
    outputInit();
    if (argc < 2)
        return usageError(nullptr, "no command given");
    const char *word = argv[1];
    const bool help = strcmp(word, "--help") == 0 || strcmp(word, "-h") == 0;
    if (help || strcmp(word, "--version") == 0) {
        if (argc > 2)
            return usageError(nullptr, "%s takes no arguments", word);
        if (help)
            return showOverview();
        say("sudoku-puzzle %s\n", STEPPER_VERSION);
        outputDone();
        return 0;
    }
    const Command *command = findCommand(word);
    if (command == nullptr)
        return usageError(nullptr, word[0] == '-' ? "unknown option '%s'; options come after the command"
                                                  : "unknown command '%s'",
                          word);
    const int status = command->run(argc - 2, argv + 2);
    return status == SHOW_HELP ? showHelp(command) : status;
}
