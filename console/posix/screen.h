#ifndef POSIX_SCREEN_H
#define POSIX_SCREEN_H

#include <stddef.h>

// What the terminal shows, kept from the bytes written to it (text, line
// breaks and the sequences of vt.h), so that the screen can be drawn again
// after the process was stopped or the window resized. It covers the top
// left SCREEN_MAX_COLUMNS x SCREEN_MAX_ROWS cells of a larger terminal.

enum { SCREEN_MAX_COLUMNS = 256, SCREEN_MAX_ROWS = 128 };

// Starts blank, on a terminal of this size, in the default colours.
void screenStart(int columns, int rows);

// Follows bytes on their way to the terminal.
void screenFeed(const char *bytes, size_t length);

// The terminal now has this size; what fits stays.
void screenResize(int columns, int rows);

// 0-based column where the next character would go; 0 after a line break.
int screenCursorColumn(void);

// Hands the bytes that blank the terminal and draw what it showed, colours
// and cursor included, to `put`, in pieces of a few kilobytes.
void screenRedraw(void (*put)(const char *bytes, size_t length));

#endif
