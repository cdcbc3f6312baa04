#ifndef COMPANION_STEP_STORY_H
#define COMPANION_STEP_STORY_H

// What one step of the search does, told from the step a walk is at: in
// the trace's words (for watch's text and a picture's caption), and as marks
// on the board (the cell the step works on, and the cells whose equal values
// refuse its digits).

#include "walk.h"

#include <stddef.h>

// The step's words, as trace writes them after "step N: depth D, ": written
// to out, cut where room ends; returns the length they would have.
size_t stepWords(const Walk *walk, char *out, size_t room);

struct RefusedDigit {
    int digit;
    int row, column;  // the cell whose equal value refuses it
};

struct StepMarks {
    int row, column;  // the cell this step works on; -1 at a solution step or past the end
    int deadEnd;      // the cell admits no digit: it stays empty
    int refusedCount;
    RefusedDigit refused[9];  // the digits refused in that cell on the way to the next step, in order
};

void stepMarks(const Walk *walk, StepMarks *marks);

#endif
