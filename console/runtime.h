#ifndef CONSOLE_RUNTIME_H
#define CONSOLE_RUNTIME_H

// The key wait and the clock of the runtime library, under names of our own
// so that the solver reads the same on every platform, and the keys, the
// window size and the timed key wait of an interactive view.

// Key codes: an ordinary key gives its byte; these name the others.
enum {
    KEY_NONE = -1,       // readKey: no key within the time limit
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
    KEY_RESIZE,          // not a key: the window changed size, or the program came
                         // back from a stop (Ctrl-Z and fg, SIGSTOP and SIGCONT);
                         // the caller should draw again
};

// Waits for one key press and returns its code, without echo and without
// waiting for Enter; the Escape key gives 27. Pending standard output is on
// the screen before the wait begins.
int getKey(void);

// Waits at most timeoutMs for one key (negative: as long as it takes; 0: only
// what is already there) and returns its code: an ordinary key's byte, one of
// the named codes above, or KEY_NONE when the time ran out. The limit is for
// the key's first byte: the rest of a sequence that has begun gets the short
// wait that tells a lone Escape from one, even at 0. Keys are read as getKey
// reads them (raw, pending output flushed first); arrow and function keys
// are decoded, also behind a Meta Escape, and modifiers are not told apart.
// When no key can ever come (end of input, a hang-up) the process ends with
// status 1, as in getKey.
int readKey(long timeoutMs);

// The console window's size in character cells: the terminal's, or on
// Windows the visible window, not the screen buffer. 80 x 24 when it cannot
// tell.
void windowSize(int *columns, int *rows);

// Narrows a window's size to the part of it that this console keeps whole
// (and can draw again after a stop or a resize): a full-screen view sizes
// itself to that.
void clampToDrawable(int *columns, int *rows);

// 1 when standard input is a keyboard and standard output a console that
// places the cursor (a terminal, but not one that cannot, such as TERM=dumb).
int interactiveConsole(void);

// For a program that has read standard input to its end (its data, not
// keys): from now on keys come from the console the user sits at, when
// standard input was something else. Call it before any other function
// here. 1 when there is such a console.
int keysFromConsole(void);

// Elapsed real time in milliseconds, still advancing during key waits.
long clockMillis(void);

// 1 while the screen is the program's to draw on; 0 while it is a background
// job of its terminal, whose screen is the shell's then: a view draws
// nothing until it is 1 again (readKey gives KEY_RESIZE then).
int consoleInForeground(void);

// From now on, what the program writes while it is a background job is
// kept from the terminal, which is the shell's then, even when it was made
// in the foreground (a frame begun just before Ctrl-Z and `bg`): for a view
// that draws the whole screen again when consoleInForeground is 1 again.
void consoleQuietInBackground(void);

// Where the cursor goes when a signal ends or stops the program (Ctrl-C,
// Ctrl-Z, SIGTERM, SIGHUP; on Windows Ctrl-C, Ctrl-Break and a closed
// window): to column 1 of the row below row (1-based), the screen scrolled
// by a line when row is its last, so that the shell's prompt starts on a line
// of its own below the program's text. 0, as at the start, leaves the cursor
// where it is. The program's own exit leaves it to the program.
void consoleLeaveBelow(int row);

#endif
