#ifndef POSIX_OUTPUT_H
#define POSIX_OUTPUT_H

#include <stddef.h>

// The way to standard output. stdout becomes a stream of ours over
// descriptor 1: the program's text and the console's sequences share its
// buffer, in the order they were made, and leave it in one write at each
// flush. A descriptor left non-blocking by someone else is waited on, never
// changed. When standard output is a terminal, every byte also goes through
// the screen model; on one whose cursor can be placed, a window smaller than
// the program's screen is drawn from the model rather than sent the bytes.

// First call only.
void outputStart(int followScreen, int cursorCanBePlaced);

// Everything written so far reaches standard output now. When it cannot
// (closed, full, over the file-size limit), says why on standard error and
// ends the process with status 1.
void outputFlush(void);

// The same on the way out (from an atexit handler): says why, ends nothing.
void outputFinish(void);

// 1 once some of the program's output has been written to standard output;
// async-signal-safe. A program that wrote nothing has nothing to undo there.
int outputWritten(void);

// From now on, while onScreen() is 0 (the terminal's screen is the shell's),
// what the program writes goes to the screen model only, on a terminal
// whose cursor can be placed: the screen is drawn from the model when it is
// the program's again. Looked at before each write, also the rest of one
// that a stop cut short (terminalStopsCutWrites).
void outputQuietUnless(int (*onScreen)(void));

// Writes straight to descriptor 1, past the buffer and the screen model;
// async-signal-safe. Gives up quietly on an error.
void outputDirect(const char *bytes, size_t length);

#endif
