#include "report.h"

#include "messages.h"

#include <errno.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int readerGoneStatus = 0;

static void stopOnFailure(void)
{
    if (!ferror(stdout))
        return;
    if (errno == EPIPE && readerGoneStatus != OUTPUT_FAILS)
        exit(readerGoneStatus);  // the reader has all it wanted
    sayCannot("write", "standard output", errno);
    exit(1);
}

void outputInit(void)
{
    // A closed pipe and the file-size limit become failed writes we can
    // tell, in place of signals that end the program without a word.
#ifdef SIGPIPE
    signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
    signal(SIGXFSZ, SIG_IGN);
#endif
}

void outputWhenReaderGone(int status)
{
    readerGoneStatus = status;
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
