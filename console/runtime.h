#ifndef CONSOLE_RUNTIME_H
#define CONSOLE_RUNTIME_H

// The key wait and the clock of the runtime library, under names of our own
// so that the solver reads the same on every platform.

// Key codes that mean something to the program.
enum { KEY_ESCAPE = 27 };

// Waits for one key press and returns its code, without echo and without
// waiting for Enter; the Escape key gives 27. Pending standard output is on
// the screen before the wait begins.
int getKey(void);

// Elapsed real time in milliseconds, still advancing during key waits.
long clockMillis(void);

#endif
