#ifndef COMPANION_PICTURE_OUTPUT_H
#define COMPANION_PICTURE_OUTPUT_H

// What picture, profile, record and page share: the step numbers they take,
// and the file they write (-o FILE; standard output when none is given or
// FILE is -), byte for byte the same on every system.

#include <stdint.h>
#include <stdio.h>

// A step number, 0 or more, written in decimal digits alone; -1 when text
// is not one.
int64_t stepNumber(const char *text);

// nullptr, having said why, when the file cannot be opened.
FILE *openPictureOutput(const char *path);

// Closes what openPictureOutput opened. 1 when all of it was written;
// otherwise 0, having said why, and a file written in part is removed.
int closePictureOutput(FILE *out, const char *path);

#endif
