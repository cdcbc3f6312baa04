#ifndef COMPANION_CAST_H
#define COMPANION_CAST_H

// A recording of the stepper's screen in the asciicast v2 format (a JSON
// header line, then a JSON array a line for each piece of output: its time
// in seconds, "o", the bytes): the terminal-recording format of asciinema,
// whose player plays it in a terminal or on a web page. The first frame
// blanks the screen and draws it whole; each later one writes only the
// cells that change, so a step costs some 90 bytes, and leaves the cursor
// where the stepper's rests during its key wait.

#include "stepper_frame.h"

#include <stdio.h>

struct CastRecording {
    FILE *out;
    StepperFrame shown;  // what the terminal shows once the frames so far are played
    int frames;
};

// Writes the header of an 80 x 24 recording; title is plain text.
void castStart(CastRecording *cast, FILE *out, const char *title);

// The frame shown from `seconds` into the recording on.
void castFrame(CastRecording *cast, double seconds, const StepperFrame *frame);

#endif
