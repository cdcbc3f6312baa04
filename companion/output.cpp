#include "output.h"

#include <errno.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void stopOnFailure(void)
{
    if (!ferror(stdout))
        return;
    if (errno == EPIPE)
        exit(0);  // the reader has all it wanted
    fprintf(stderr, "sudoku-puzzle: standard output: %s\n", strerror(errno));
    exit(1);
}

void outputInit(void)
{
#ifdef SIGPIPE
    signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write we can tell
#endif
}

void say(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int n = vprintf(format, arguments);
    va_end(arguments);
    if (n < 0)
        stopOnFailure();
}

void outputDone(void)
{
    if (fflush(stdout) != 0 || ferror(stdout))
        stopOnFailure();
}
