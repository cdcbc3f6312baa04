#ifndef POSIX_TERMINAL_H
#define POSIX_TERMINAL_H

// The one owner of the terminal's state: whether standard input and output
// are terminals, the modes found at start and the terminal's size. Every
// change made to the terminal is undone on every way out: normal exit, exit
// with a status, and the signals that end, stop or hang up the process. Modes are touched only while the process is in the
// terminal's foreground; signals ignored at start stay ignored.

// First call only: takes over standard output (output.h), checks which
// streams are terminals and installs the undo hooks.
void terminalStart(void);

// Standard output is a terminal whose cursor can be placed and that shows
// colours (not TERM=dumb, cons25 or emacs).
int terminalCursorCanBePlaced(void);
int terminalInputIsTty(void);
// Keys may be read now: input is no terminal, or one whose foreground we are
// in. While they are not, a key wait looks again every
// TERMINAL_FOREGROUND_LOOK_MS, for a move to the foreground comes with no
// signal when the job was running in the background already.
enum { TERMINAL_FOREGROUND_LOOK_MS = 100 };
int terminalInputIsOurs(void);

// Keys without echo and without waiting for Enter, from the first key wait
// to the end of the run (so keys typed while a frame is drawn never echo).
// The output modes the screen relies on (a line feed returns the carriage)
// are taken at the start when the terminal was left without them.
void terminalRawInput(void);

// Readable when a continue or a resize is waiting to be served; -1 if none
// can come. A key wait polls it beside standard input.
int terminalEventDescriptor(void);

// After a continue, a resize, or a move to the foreground found by
// terminalInputIsOurs having said no before: raw keys back and the screen
// drawn again, when in the foreground. Cheap when nothing happened. 1 when it served one
// in the foreground of the terminal standard output writes to, where the
// caller may draw again.
int terminalServeEvents(void);

// Standard output may be drawn on now: it is no terminal, or one whose
// foreground we are in.
int terminalOutputIsOurs(void);

// From now on a stop (Ctrl-Z) cuts a write or a wait short (EINTR) rather
// than taking it up again after the continue, which may come in the
// background: for a program whose every wait and write looks again then.
void terminalStopsCutWrites(void);

// On a signal that ends or stops the process, the cursor goes to column 1
// below row (runtime.h: consoleLeaveBelow) before the modes are given back.
void terminalLeaveBelow(int row);

// Columns and rows of the terminal, each at most 32767; 80 x 24 when it
// cannot tell.
void terminalSize(int *columns, int *rows);

#endif
