#ifndef COMPANION_STEP_PICTURE_H
#define COMPANION_STEP_PICTURE_H

// A step of the search as an SVG picture for a slide: the board as the
// stepper shows it at that step (givens plain, the digits the search placed
// in its green), the marks watch's m shows (the cell the step works on, the
// cells whose equal values refuse its digits, a dead end), and under it a
// caption: "step N of M, depth D" and what the step does in the trace's
// words. Each digit is a <text> element of class "given" or "placed" with
// data-row and data-column (0 to 8), for a style sheet or a script.

#include "walk.h"

#include <stdio.h>

// The walk stands at the step to draw; size is the count of its search.
void writeStepPicture(FILE *out, const Walk *walk, const SearchCount *size);

#endif
