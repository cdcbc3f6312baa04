#ifndef COMPANION_STEPPER_FRAME_H
#define COMPANION_STEPPER_FRAME_H

// What the stepper's screen shows while it waits for the key of a step: the
// step line, the board view with the digits the search placed highlighted,
// and the banner of the latest solution before it, which stays until the
// next. The cells hold console attributes, as the stepper sets them.

#include "screen_layout.h"
#include "walk.h"

enum { FRAME_COLUMNS = SCREEN_COLUMNS, FRAME_ROWS = SCREEN_ROWS };

struct FrameCell {
    char character;
    unsigned char attribute;
};

struct StepperFrame {
    FrameCell cells[FRAME_ROWS][FRAME_COLUMNS];  // row 0 is the screen's row 1
};

// A blank screen in the terminal's own colours.
void blankFrame(StepperFrame *frame);

// The stepper's screen at the walk's step.
void stepperFrame(const Walk *walk, StepperFrame *frame);

#endif
