#ifndef COMPANION_WATCH_LAYOUT_H
#define COMPANION_WATCH_LAYOUT_H

// Where watch puts things. The stepper's screen keeps its place (solver's
// screen_layout.h): its step line and board view in rows 1 to 21, columns 1
// to 41, a solution's banner on row 23. The status and the step's words
// stand beside the board, from PANEL_COLUMN to the right edge; in a window
// taller than VIEW_ROWS the words go on below row VIEW_ROWS, the full width.

#include "screen_layout.h"

enum {
    VIEW_COLUMNS = SCREEN_COLUMNS,  // the least window watch draws in; a smaller one gets a message
    VIEW_ROWS = SCREEN_ROWS,
    PANEL_COLUMN = BOARD_VIEW_COLUMNS + 3,  // two blank columns after the board
    PANEL_BOTTOM_ROW = BOARD_BOTTOM_ROW,
    BELOW_TOP_ROW = PROMPT_ROW + 1,  // where the words go on in a taller window
};

#endif
