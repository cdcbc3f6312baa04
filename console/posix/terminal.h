#ifndef POSIX_TERMINAL_H
#define POSIX_TERMINAL_H

// The one owner of the terminal's state: whether standard input and output
// are terminals, the modes found at start, the colours in force and the
// terminal's size. Every change made to the terminal is undone on every way
// out: normal exit, exit with a status, and the signals that end, stop or
// hang up the process.

// First call only: buffers standard output in full (it is flushed at each
// key wait), checks which streams are terminals and installs the undo hooks.
void terminalStart(void);

int terminalOutputIsTty(void);
int terminalInputIsTty(void);

// Keys without echo and without waiting for Enter, from the first key wait
// to the end of the run (so keys typed while a frame is drawn never echo).
void terminalRawInput(void);

// Colour attribute in force, as the console module sees it.
unsigned terminalAttribute(void);
void terminalSetAttribute(unsigned attribute);

// Columns and rows of the terminal; 80 x 24 when it cannot tell.
void terminalSize(int *columns, int *rows);

#endif
