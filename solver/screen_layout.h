#ifndef SOLVER_SCREEN_LAYOUT_H
#define SOLVER_SCREEN_LAYOUT_H

// Where the run writes on the console, in 1-based rows, and its two lines
// that carry a number. Everything that shows the run's screen (the run
// itself, and any view that repeats it) takes them from here.

#include <inttypes.h>

enum {
    STEP_ROW = 1,           // the step line
    BOARD_TOP_ROW = 2,      // the board view: rows 2 to 21
    BOARD_BOTTOM_ROW = 21,
    KEY_WAIT_ROW = 22,      // where the cursor rests during a key wait
    BANNER_ROW = 23,        // a solution's banner; at the end, the summary line
    PROMPT_ROW = 24,        // the final prompt
    BOARD_VIEW_COLUMNS = 41,
    SCREEN_ROWS = PROMPT_ROW,  // the console the screen is laid out for:
    SCREEN_COLUMNS = 80,       // a standard window's 80 by 24
};

// printf formats of the step line (the steps before this one) and of the
// banner (the solutions so far, this one included), without the line breaks
// that take the run's cursor to and from the banner's row.
#define STEP_LINE "step: %" PRId64
#define SOLUTION_BANNER "Solution:%4" PRId64

#endif
