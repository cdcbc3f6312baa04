#ifndef POSIX_SCREEN_H
#define POSIX_SCREEN_H

#include <stddef.h>

// What the program's screen holds, kept from the bytes written to it (text,
// line breaks and the sequences of vt.h), so that it can be drawn again after
// the process was stopped or the window resized. The program's screen is the
// window, but never smaller than the console it writes for: in a smaller
// window its rows and columns are kept all the same, and what fits is drawn.
// It covers the top left SCREEN_MAX_COLUMNS x SCREEN_MAX_ROWS cells of a
// larger terminal.

enum { SCREEN_MAX_COLUMNS = 256, SCREEN_MAX_ROWS = 128 };
enum { SCREEN_MIN_COLUMNS = 80, SCREEN_MIN_ROWS = 24 };

// Starts blank, in a window of this size, in the default colours.
void screenStart(int columns, int rows);

// Follows bytes on their way to the terminal.
void screenFeed(const char *bytes, size_t length);

// The window now has this size; what the program's screen held stays.
void screenResize(int columns, int rows);

// The window is smaller than the program's screen: bytes written as they
// are would wrap and scroll there, so the screen is drawn instead.
int screenLargerThanWindow(void);

// 0-based column where the next character would go; 0 after a line break.
int screenCursorColumn(void);

// Hands the bytes that blank the terminal and draw what the program's screen
// holds, as much as fits the window, colours and cursor included, to `put`,
// in pieces of a few kilobytes.
void screenRedraw(void (*put)(const char *bytes, size_t length));

#endif
