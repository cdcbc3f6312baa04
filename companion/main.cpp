// sudoku-puzzle: brings a puzzle to the stepper (import), says whether and
// why the stepper takes a file and how long its search is (check), and
// writes the stepper's search out as text (trace).

#include "commands.h"
#include "output.h"

#include <stdio.h>
#include <string.h>

#ifndef STEPPER_VERSION
#define STEPPER_VERSION "unknown"
#endif

static const char usage[] =
    "usage: sudoku-puzzle import [GRID]   a grid (81 cells; 1-9 given, 0 or . open) to a puzzle file\n"
    "       sudoku-puzzle check [FILE]    the stepper's verdict on FILE, why, and its search's size\n"
    "       sudoku-puzzle trace [--steps N | --all] [FILE]\n"
    "                                     the stepper's search, one line a step\n"
    "       sudoku-puzzle --help | --version\n"
    "FILE is data4_6.txt when not given; GRID is read from standard input when\n"
    "not given or -.\n";

static const char help[] =
    "\n"
    "import writes the puzzle file on standard output:\n"
    "  sudoku-puzzle import '53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79' > data4_6.txt\n"
    "Blanks and the drawing characters | - + = are skipped, so nine lines or a\n"
    "boxed drawing work too.\n"
    "\n"
    "check reads FILE exactly as sudoku-stepper does. Exit status 0: the stepper\n"
    "starts its search, and the steps, solutions and key presses are printed;\n"
    "1: it stops with a message, and FILE:LINE:COLUMN: error: says why.\n"
    "Warnings name what the stepper accepts but was probably not meant.\n"
    "\n"
    "trace numbers its lines as the stepper numbers its steps. It stops after\n"
    "50000000 steps, as check does, with a line that says so; --steps N stops\n"
    "after N steps instead, and --all goes on to the end of the search.\n"
    "\n"
    "Exit status: 0 done, 1 input refused, 2 usage error.\n";

int main(int argc, char **argv)
{
    outputInit();
    const char *command = argc > 1 ? argv[1] : "";
    int status = 2;
    if (strcmp(command, "--help") == 0 || strcmp(command, "-h") == 0) {
        fputs(usage, stdout);
        fputs(help, stdout);
        outputDone();
        return 0;
    }
    if (strcmp(command, "--version") == 0) {
        say("sudoku-puzzle %s\n", STEPPER_VERSION);
        outputDone();
        return 0;
    }
    if (strcmp(command, "import") == 0)
        status = runImport(argc - 2, argv + 2);
    else if (strcmp(command, "check") == 0)
        status = runCheck(argc - 2, argv + 2);
    else if (strcmp(command, "trace") == 0)
        status = runTrace(argc - 2, argv + 2);
    if (status == 2)
        fputs(usage, stderr);
    return status;
}
