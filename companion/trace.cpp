// trace [FILE]: the stepper's whole search as text, one line a step,
// numbered as the stepper numbers its steps. A line tells what the key press
// at that step leads to, up to the next step: the digits refused in the
// step's cell and why, the digit placed, or a dead end and the steps the
// search goes back to.

#include "board.h"
#include "commands.h"
#include "diagnose.h"
#include "output.h"
#include "puzzle_file.h"

#include <inttypes.h>

namespace {

struct Walk {
    Puzzle *puzzle;
    int64_t steps;
    int64_t solutions;
    int64_t stepAt[82];  // the step that fills the cell at each depth
    bool fresh;          // just after a colon: the next item needs no separator
};

void item(Walk *w)
{
    say(w->fresh ? " " : "; ");
    w->fresh = false;
}

void refused(Walk *w, int digit, Conflict c)
{
    item(w);
    if (c.place == IN_BOX)
        say("%d refused, in the box at (%d,%d)", digit, c.row, c.column);
    else
        say("%d refused, in %s %d at (%d,%d)", digit, placeName(c.place), c.place == IN_ROW ? c.row : c.column,
            c.row, c.column);
}

void step(Walk *w, int depth)
{
    const int64_t number = w->steps++;
    w->stepAt[depth] = number;
    say("%sstep %" PRId64 ": depth %d", number == 0 ? "" : "\n", number, depth);
    Puzzle &p = *w->puzzle;
    if (depth >= p.openCount) {
        say(", solution %" PRId64, ++w->solutions);
        w->fresh = false;
        return;
    }
    const int cell = p.openCells[depth];
    const int row = cell / 9, column = cell % 9;
    say(", cell (%d,%d):", row, column);
    w->fresh = true;
    p.board[row][column] = 0;
    for (int digit = 1; digit <= 9; ++digit) {
        const Conflict c = findConflict(p.board, row, column, digit);
        if (c.place != NO_CONFLICT) {
            refused(w, digit, c);
            continue;
        }
        item(w);
        say("%d placed", digit);
        p.board[row][column] = digit;
        step(w, depth + 1);
        item(w);
        say("back to step %" PRId64 ", cell (%d,%d):", w->stepAt[depth], row, column);
        w->fresh = true;
    }
    p.board[row][column] = 0;
    item(w);
    say("dead end");
}

}  // namespace

int runTrace(int argc, char **argv)
{
    if (argc > 1)
        return 2;
    const char *path = argc == 1 ? argv[0] : puzzleFileName;
    static Puzzle puzzle;
    if (!diagnosePuzzle(path, &puzzle))
        return 1;
    static Walk walk;
    walk.puzzle = &puzzle;
    step(&walk, 0);
    item(&walk);
    say("search complete: %" PRId64 " step%s, %" PRId64 " solution%s\n", walk.steps, walk.steps == 1 ? "" : "s",
        walk.solutions, walk.solutions == 1 ? "" : "s");
    outputDone();
    return 0;
}
