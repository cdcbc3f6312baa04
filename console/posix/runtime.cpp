// The key waits, the window and the clock on POSIX. The bytes of a key are
// told apart in keys.cpp; here they are waited for.

#include "runtime.h"
#include "keys.h"
#include "output.h"
#include "screen.h"
#include "terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static const int SEQUENCE_KEY = 0;    // what getKey gives for a key of several bytes
static const long ESCAPE_WAIT_MS = 50;  // a lone Escape is one with nothing after it for this long
static const long WAIT_FOREVER = -1;  // as a deadline

// Keys are read through this buffer, from a terminal, a pipe or a file alike.
static unsigned char keys[4096];
static size_t keysHeld;
static size_t keysTaken;

// The screen was drawn again while the rest of a key was awaited: readKey
// owes its caller a KEY_RESIZE.
static int redrawOwed;

enum Wait { INPUT_READY, TIME_UP, DRAWN_AGAIN };

// No key will ever come: the run ends as Escape ends it.
[[noreturn]] static void endOfInput(void)
{
    exit(1);
}

static long nowMs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long)now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// Waits until standard input has bytes, the deadline has passed (standard
// input is still looked at once then), or a continue or resize was served
// in the foreground.
static Wait waitForInput(long deadline)
{
    for (;;) {
        if (terminalServeEvents())
            return DRAWN_AGAIN;
        int timeout = -1;
        if (deadline != WAIT_FOREVER) {
            const long left = deadline - nowMs();
            timeout = left > 0 ? (int)left : 0;
        }
        // In the background the keys are the shell's: reading them would
        // stop the process. It waits for `fg`: a SIGCONT, or a look now and then.
        const int events = terminalEventDescriptor();
        const bool keysAreOurs = events < 0 || terminalInputIsOurs();
        if (!keysAreOurs && (timeout < 0 || timeout > TERMINAL_FOREGROUND_LOOK_MS))
            timeout = TERMINAL_FOREGROUND_LOOK_MS;
        struct pollfd wait[2] = {{keysAreOurs ? STDIN_FILENO : -1, POLLIN, 0}, {events, POLLIN, 0}};
        const int ready = poll(wait, 2, timeout);
        if (ready < 0 && errno != EINTR)
            endOfInput();
        if (ready > 0 && wait[0].revents != 0)
            return INPUT_READY;
        if (ready == 0 && deadline != WAIT_FOREVER && nowMs() >= deadline)
            return TIME_UP;
    }
}

// Adds what standard input holds to the buffer, waiting for it until the deadline.
static Wait readMoreKeys(long deadline)
{
    if (keysTaken == keysHeld) {
        keysTaken = keysHeld = 0;
    } else if (keysHeld == sizeof keys) {
        memmove(keys, keys + keysTaken, keysHeld - keysTaken);
        keysHeld -= keysTaken;
        keysTaken = 0;
    }
    for (;;) {
        const Wait wait = waitForInput(deadline);
        if (wait != INPUT_READY)
            return wait;
        const ssize_t n = read(STDIN_FILENO, keys + keysHeld, sizeof keys - keysHeld);
        if (n > 0) {
            keysHeld += (size_t)n;
            return INPUT_READY;
        }
        if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            endOfInput();  // hung up, closed, or at the end of a file or pipe
    }
}

// The key whose first byte the buffer holds, from a terminal: the rest of a
// sequence gets the Escape wait for each piece. *length: its bytes.
static int takeTerminalKey(size_t *length)
{
    for (;;) {
        int key = decodeKey(keys + keysTaken, keysHeld - keysTaken, 0, length);
        if (key == KEY_NEED_MORE) {
            const long deadline = nowMs() + ESCAPE_WAIT_MS;
            Wait wait;
            while ((wait = readMoreKeys(deadline)) == DRAWN_AGAIN)
                redrawOwed = 1;
            if (wait == INPUT_READY)
                continue;
            key = decodeKey(keys + keysTaken, keysHeld - keysTaken, 1, length);
        }
        keysTaken += *length;
        return key;
    }
}

// The key wait begins: the layer takes the terminal, the frame goes out, keys come raw.
static void startKeyWait(void)
{
    terminalStart();
    outputFlush();
    terminalRawInput();
}

int getKey(void)
{
    startKeyWait();
    while (keysTaken == keysHeld && readMoreKeys(WAIT_FOREVER) != INPUT_READY) {
        // drawn again after a continue or a resize: the wait goes on
    }
    const unsigned char first = keys[keysTaken];
    if (!terminalInputIsTty()) {
        ++keysTaken;
        return first;  // from a file or pipe every byte is a key
    }
    size_t length;
    const int key = takeTerminalKey(&length);
    if (length == 1)
        return first;
    return key == KEY_ESCAPE ? KEY_ESCAPE : SEQUENCE_KEY;
}

int readKey(long timeoutMs)
{
    startKeyWait();
    if (terminalServeEvents() || redrawOwed) {
        redrawOwed = 0;
        return KEY_RESIZE;
    }
    if (keysTaken == keysHeld) {
        const Wait wait = readMoreKeys(timeoutMs < 0 ? WAIT_FOREVER : nowMs() + timeoutMs);
        if (wait == DRAWN_AGAIN)
            return KEY_RESIZE;
        if (wait == TIME_UP)
            return KEY_NONE;
    }
    if (!terminalInputIsTty())
        return keyOfByte(keys[keysTaken++]);
    size_t length;
    return takeTerminalKey(&length);
}

void windowSize(int *columns, int *rows)
{
    terminalStart();
    terminalSize(columns, rows);
}

void clampToDrawable(int *columns, int *rows)
{
    if (*columns > SCREEN_MAX_COLUMNS)
        *columns = SCREEN_MAX_COLUMNS;
    if (*rows > SCREEN_MAX_ROWS)
        *rows = SCREEN_MAX_ROWS;
}

int interactiveConsole(void)
{
    terminalStart();
    return terminalInputIsTty() && terminalCursorCanBePlaced();
}

// The controlling terminal takes the place of standard input, before the
// layer notes what standard input is.
int keysFromConsole(void)
{
    if (isatty(STDIN_FILENO))
        return 1;
    const int terminal = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0)
        return 0;
    const int moved = dup2(terminal, STDIN_FILENO) == STDIN_FILENO;
    if (terminal != STDIN_FILENO)
        close(terminal);
    return moved;
}

long clockMillis(void)
{
    return nowMs();
}

int consoleInForeground(void)
{
    terminalStart();
    return terminalOutputIsOurs();
}

void consoleQuietInBackground(void)
{
    terminalStart();
    outputQuietUnless(terminalOutputIsOurs);
    terminalStopsCutWrites();  // so that the rest of a write is looked at again
}

void consoleLeaveBelow(int row)
{
    terminalStart();
    terminalLeaveBelow(row);
}
