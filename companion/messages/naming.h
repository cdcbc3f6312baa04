#ifndef COMPANION_NAMING_H
#define COMPANION_NAMING_H

// How messages name what they speak of: a character, a place of the board,
// an input.

#include "board.h"

#include <stdio.h>

// What stood where something else was expected: "'x'", "a blank", "the end
// of the line", "byte 0x07" ...; room holds the text when it is not a fixed one.
const char *describeCharacter(int c, char room[16]);

// The same for a character of text (a Unicode code point, or a byte that is
// not text: see utf8.h): "'a'", "'─' (U+2500)", "byte 0xff" ...
const char *describeCodePoint(long c, char room[32]);

// "row", "column" or "box": where the placement rule found an equal value.
const char *placeName(ConflictPlace place);

// "standard input" for "-", else path itself.
const char *inputName(const char *path);

#endif
