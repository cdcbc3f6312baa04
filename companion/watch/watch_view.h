#ifndef COMPANION_WATCH_VIEW_H
#define COMPANION_WATCH_VIEW_H

// The screens of watch, drawn with the console module and the solver's own
// board view (watch_layout.h has where things go). Each screen overwrites
// every cell it owns, so one step follows another without blanking the
// screen in between; `fresh` blanks it first, for a screen of another kind or
// a window of another size. Each returns the last row that holds text.

#include "step_story.h"
#include "walk.h"

// What stands beside the board.
struct WatchPage {
    const char *status;       // lines split at '\n', each wrapped to the width
    const char *words;        // what the step does, wrapped; " ..." where it is cut
    const StepMarks *marks;   // the marks on the board and their key; null when off
};

// The step as the stepper draws it (step line, board view, a solution's
// banner), the marks over the board when on, and the page beside it. The
// cursor rests where the stepper's rests, on row 22.
int viewStep(const Walk *walk, const WatchPage *page, int columns, int rows, int fresh);

// The page alone, over the one drawn with the same step.
int viewPage(const Walk *walk, const WatchPage *page, int columns, int rows);

// The key list; playPaused: play goes on when the list closes.
int viewKeys(int columns, int playPaused);

// A plain message asking for a window of VIEW_COLUMNS x VIEW_ROWS.
int viewTooSmall(int columns, int rows);

// The cursor goes below the last row of text, so that what follows the
// program starts on a line of its own.
void viewLeave(int lastRow, int rows);

#endif
