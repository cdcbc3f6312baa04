// The key wait and the clock on POSIX.

#include "../runtime.h"
#include "output.h"
#include "terminal.h"

#include <errno.h>
#include <poll.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

enum {
    SEQUENCE_KEY = 0,      // what an arrow or function key counts as
    ESCAPE_WAIT_MS = 50,   // a lone Escape is one with nothing after it for this long
    SEQUENCE_MAX = 32,
    NO_BYTE = -1,
};
static const long WAIT_FOREVER = -1;  // as a deadline or a timeout

// Keys are read through this buffer, from a terminal, a pipe or a file alike.
static unsigned char keys[4096];
static size_t keysHeld;
static size_t keysTaken;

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

// Waits until standard input has bytes, serving a continue or a resize that
// comes meanwhile. False when the deadline passed first.
static bool waitForInput(long deadline)
{
    for (;;) {
        terminalServeEvents();
        int timeout = -1;
        if (deadline != WAIT_FOREVER) {
            const long left = deadline - nowMs();
            if (left <= 0)
                return false;
            timeout = (int)left;
        }
        // In the background the keys are the shell's: reading them would
        // stop the process. It waits for `fg`, whose SIGCONT is an event.
        const int events = terminalEventDescriptor();
        const bool keysAreOurs = events < 0 || terminalInputIsOurs();
        struct pollfd wait[2] = {{keysAreOurs ? STDIN_FILENO : -1, POLLIN, 0}, {events, POLLIN, 0}};
        const int ready = poll(wait, 2, timeout);
        if (ready < 0 && errno != EINTR)
            endOfInput();
        if (ready > 0 && wait[0].revents != 0)
            return true;
    }
}

// Refills the buffer; false when the deadline passed with nothing read.
static bool readKeys(long deadline)
{
    for (;;) {
        if (!waitForInput(deadline))
            return false;
        const ssize_t n = read(STDIN_FILENO, keys, sizeof keys);
        if (n > 0) {
            keysHeld = (size_t)n;
            keysTaken = 0;
            return true;
        }
        if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            endOfInput();  // hung up, closed, or at the end of a file or pipe
    }
}

// One byte; NO_BYTE when none came within timeoutMs (WAIT_FOREVER waits as
// long as it takes).
static int readByte(long timeoutMs)
{
    if (keysTaken == keysHeld && !readKeys(timeoutMs == WAIT_FOREVER ? WAIT_FOREVER : nowMs() + timeoutMs))
        return NO_BYTE;
    return keys[keysTaken++];
}

static void unreadByte(void)
{
    --keysTaken;
}

// The rest of a CSI or SS3 sequence, whose introducer has been read.
static void skipSequence(int introducer)
{
    if (introducer == 'O') {
        readByte(ESCAPE_WAIT_MS);
        return;
    }
    for (int i = 0; i < SEQUENCE_MAX; ++i) {
        const int c = readByte(ESCAPE_WAIT_MS);
        if (c == NO_BYTE || (c >= 0x40 && c <= 0x7e))
            return;
    }
}

// After an Escape byte: a lone Escape, or two sent together, is the Escape
// key. CSI and SS3 sequences are read whole and count as one other key, also
// behind a second Escape (Meta with an arrow, in some terminals).
static int readAfterEscape(void)
{
    int c = readByte(ESCAPE_WAIT_MS);
    if (c == NO_BYTE)
        return KEY_ESCAPE;
    if (c == KEY_ESCAPE) {
        c = readByte(ESCAPE_WAIT_MS);
        if (c != '[' && c != 'O') {
            if (c != NO_BYTE)
                unreadByte();  // the next key, not part of this one
            return KEY_ESCAPE;
        }
    }
    if (c == '[' || c == 'O')
        skipSequence(c);
    return SEQUENCE_KEY;
}

int getKey(void)
{
    terminalStart();
    outputFlush();
    terminalRawInput();
    const int c = readByte(WAIT_FOREVER);
    if (!terminalInputIsTty())
        return c;  // from a file or pipe every byte is a key
    return c == KEY_ESCAPE ? readAfterEscape() : c;
}

long clockMillis(void)
{
    return nowMs();
}
