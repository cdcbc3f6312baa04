#ifndef COMPANION_PICTURE_OUTPUT_H
#define COMPANION_PICTURE_OUTPUT_H

// What picture, profile, record and page share: their words, the puzzle
// whose search they draw, the step numbers they take, and the file they write (-o FILE; standard output when none is given or
// FILE is -), byte for byte the same on every system.

#include "options.h"
#include "walk.h"

#include <stdint.h>
#include <stdio.h>

// Reads a drawing command's words: its options into values, and its puzzle
// file into *path. false when the command is to stop there, with *status
// the status to return (SHOW_HELP, or 2 having said the usage error).
bool readDrawingWords(const char *command, int argc, char **argv, const Option *options, int optionCount,
                      const char **values, const char **path, int *status);

// The puzzle file read as the stepper reads it, its messages said, and the
// walk of its search started at step 0; 0 when the stepper would refuse it.
int startPuzzleWalk(const char *path, Walk *walk);

// A step number, 0 or more, written in decimal digits alone; -1 when text
// is not one.
int64_t stepNumber(const char *text);

// A number of steps a second such as 5, 0.5 or 12.5 (decimal digits with at
// most one point), from least to most; 0 when text is not one.
double paceNumber(const char *text, double least, double most);

// nullptr, having said why, when the file cannot be opened.
FILE *openPictureOutput(const char *path);

// Closes what openPictureOutput opened. 1 when all of it was written;
// otherwise 0, having said why, and a regular file written in part is
// removed (a device or a FIFO stays).
int closePictureOutput(FILE *out, const char *path);

#endif
