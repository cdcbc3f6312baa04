// The key wait and the clock on POSIX.

#include "../runtime.h"
#include "terminal.h"

#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

enum {
    SEQUENCE_KEY = 0,      // what an arrow or function key counts as
    ESCAPE_WAIT_MS = 50,   // a lone Escape is one with nothing after it for this long
    SEQUENCE_MAX = 32,
    NO_BYTE = -1,
};

// No key will ever come: the run ends as Escape ends it.
[[noreturn]] static void endOfInput(void)
{
    exit(1);
}

// What must be on screen before the wait goes out now. If it cannot, nobody
// sees the steps any more: end rather than wait for keys in the dark.
static void flushOutput(void)
{
    if (fflush(stdout) != 0) {
        perror("sudoku-stepper: standard output");
        exit(1);
    }
}

// One byte from the terminal; NO_BYTE when none came within timeoutMs
// (a negative timeout waits as long as it takes).
static int readTerminalByte(int timeoutMs)
{
    for (;;) {
        if (timeoutMs >= 0) {
            struct pollfd input = {STDIN_FILENO, POLLIN, 0};
            const int ready = poll(&input, 1, timeoutMs);
            if (ready == 0)
                return NO_BYTE;
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0)
                endOfInput();
        }
        unsigned char byte;
        const ssize_t n = read(STDIN_FILENO, &byte, 1);
        if (n == 1)
            return byte;
        if (n < 0 && errno == EINTR)
            continue;
        endOfInput();  // hung up or closed
    }
}

// After an Escape byte: a lone Escape (or two sent together) is the Escape
// key; CSI and SS3 sequences are read whole and count as one other key.
static int readAfterEscape(void)
{
    int c = readTerminalByte(ESCAPE_WAIT_MS);
    if (c == NO_BYTE || c == KEY_ESCAPE)
        return KEY_ESCAPE;
    if (c == '[') {
        for (int i = 0; i < SEQUENCE_MAX; ++i) {
            c = readTerminalByte(ESCAPE_WAIT_MS);
            if (c == NO_BYTE || (c >= 0x40 && c <= 0x7e))
                break;
        }
    } else if (c == 'O') {
        readTerminalByte(ESCAPE_WAIT_MS);
    }
    return SEQUENCE_KEY;
}

int getKey(void)
{
    terminalStart();
    flushOutput();
    if (!terminalInputIsTty()) {
        const int c = getchar();  // every byte is a key
        if (c == EOF)
            endOfInput();
        return c;
    }
    terminalRawInput();
    const int c = readTerminalByte(-1);
    return c == KEY_ESCAPE ? readAfterEscape() : c;
}

long clockMillis(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long)now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}
