#ifndef CONSOLE_RUNTIME_H
#define CONSOLE_RUNTIME_H

// The key wait and the clock of the runtime library, under names of our own
// so that the solver reads the same on every platform.

// Key codes: an ordinary key gives its byte; these name the others.
enum {
    KEY_BACKSPACE = 8,   // Backspace (0x7f or 0x08 from a terminal, 8 from _getch)
    KEY_ENTER = 13,      // Enter (CR or LF from a terminal, 13 from _getch)
    KEY_ESCAPE = 27,     // a lone Escape, or two sent together
    KEY_UP = 0x101,
    KEY_DOWN,
    KEY_RIGHT,
    KEY_LEFT,
    KEY_PAGE_UP,
    KEY_PAGE_DOWN,
    KEY_HOME,
    KEY_END,
    KEY_OTHER,           // any other function key, sequence or character, read whole
};

// Waits for one key press and returns its code, without echo and without
// waiting for Enter; the Escape key gives 27. Pending standard output is on
// the screen before the wait begins.
int getKey(void);

// Elapsed real time in milliseconds, still advancing during key waits.
long clockMillis(void);

#endif
