#include "output.h"

#include "screen.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdio_ext.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

// Large enough for any frame, so a step reaches the terminal in one write.
char buffer[1 << 16];
int followScreen;
int placesCursor;  // the screen may be drawn from the model
int failure;  // errno of the write that failed; nothing is written after it
int (*shown)(void);  // outputQuietUnless: while 0, nothing reaches the terminal
volatile sig_atomic_t written;  // read on the way out, from signal handlers too

// Waits until descriptor 1 takes more, for one shared with a process that
// made it non-blocking. False when it never will.
bool waitWritable(void)
{
    struct pollfd out = {STDOUT_FILENO, POLLOUT, 0};
    while (poll(&out, 1, -1) < 0)
        if (errno != EINTR)
            return false;
    return true;
}

bool quiet(void)
{
    return shown != nullptr && followScreen && placesCursor && !shown();
}

// All of it, or false with errno set. The program's output (mayHold) stops
// where it is quiet, before any write: the rest is in the screen model. A
// stop cuts a write short then (terminal.h), so none is finished after it.
bool writeAll(const char *bytes, size_t length, bool mayHold)
{
    while (length > 0) {
        if (mayHold && quiet())
            return true;
        const ssize_t n = write(STDOUT_FILENO, bytes, length);
        if (n > 0) {
            bytes += n;
            length -= (size_t)n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitWritable())
                return false;
        } else {
            if (n == 0)
                errno = EIO;
            return false;
        }
    }
    return true;
}

void writeDrawn(const char *bytes, size_t length)
{
    if (failure == 0 && !writeAll(bytes, length, true))
        failure = errno;
}

ssize_t writeStream(void *, const char *bytes, size_t length)
{
    if (failure != 0)
        return (ssize_t)length;  // said once already; the rest is dropped
    written = 1;
    if (followScreen) {
        screenFeed(bytes, length);
        if (placesCursor && screenLargerThanWindow()) {
            screenRedraw(writeDrawn);
            return failure == 0 ? (ssize_t)length : -1;
        }
    }
    if (!writeAll(bytes, length, true)) {
        failure = errno;
        return -1;
    }
    return (ssize_t)length;
}

}  // namespace

void outputStart(int follow, int cursorCanBePlaced)
{
    followScreen = follow;
    placesCursor = cursorCanBePlaced;
    cookie_io_functions_t functions = {};
    functions.write = writeStream;
    FILE *stream = fopencookie(nullptr, "w", functions);
    if (stream == nullptr)
        return;  // stdout as it was: still correct, only less careful
    setvbuf(stream, buffer, _IOFBF, sizeof buffer);
    __fsetlocking(stream, FSETLOCKING_BYCALLER);  // one thread: no lock per call
    stdout = stream;
}

// False, once said on standard error, when the output could not be written.
static bool flushAndReport(void)
{
    static bool reported;
    if (fflush(stdout) == 0 && failure == 0)
        return true;
    if (!reported) {
        reported = true;
        // Named as the user called it: the layer serves more than one program.
        fprintf(stderr, "%s: standard output: %s\n", program_invocation_short_name,
                strerror(failure != 0 ? failure : errno));
    }
    return false;
}

void outputFlush(void)
{
    if (!flushAndReport())
        exit(1);
}

void outputFinish(void)
{
    flushAndReport();
}

int outputWritten(void)
{
    return written;
}

void outputQuietUnless(int (*onScreen)(void))
{
    shown = onScreen;
}

void outputDirect(const char *bytes, size_t length)
{
    const int savedErrno = errno;
    writeAll(bytes, length, false);
    errno = savedErrno;
}
