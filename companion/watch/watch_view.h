#ifndef COMPANION_WATCH_VIEW_H
#define COMPANION_WATCH_VIEW_H

// The screens of watch, drawn with the console module and the solver's own
// board view. Each screen overwrites every cell it owns, so one step follows
// another without blanking the screen in between; `fresh` blanks it first,
// for a screen of another kind or a window of another size.

#include "walk.h"

// The view needs this much room; a smaller window gets viewTooSmall.
enum { VIEW_COLUMNS = 80, VIEW_ROWS = 24 };

// Rows 1 to 21 exactly as the stepper draws the step (its step line and
// board view), row 23 its banner at a solution step, and from row 24 the
// text. Returns the last row drawn.
int viewStep(const Walk *walk, const char *text, int columns, int rows, int fresh);

// The text alone, from row 24 down: lines split at '\n', each wrapped at
// blanks to the window's width; what does not fit ends in " ...". Returns
// the last row drawn.
int viewText(const char *text, int columns, int rows);

// The key list. Returns the last row drawn.
int viewKeys(int columns);

// A plain message asking for a window of VIEW_COLUMNS x VIEW_ROWS.
int viewTooSmall(int columns, int rows);

// The cursor goes below what was drawn, so that what follows the program
// starts on a line of its own.
void viewLeave(int lastRow, int rows);

#endif
