#ifndef COMPANION_OUTPUT_H
#define COMPANION_OUTPUT_H

#include <stdarg.h>

// Standard output for the companion's reports. When the reader goes away
// (`trace | head`), the program stops quietly, with status 0 unless a command
// said otherwise; any other failure to write (a full disk, the file-size
// limit of `ulimit -f`) is said on standard error, with status 1.

void outputInit(void);

// The status to stop with, quietly, when the reader has gone: check's verdict
// stays its exit status. OUTPUT_FAILS makes it a failure like any other.
enum { OUTPUT_FAILS = -1 };
void outputWhenReaderGone(int status);

// printf to stdout, checked.
void say(const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// "NAME:LINE:COLUMN: KIND: message" and a line end on standard error, the
// form editors jump to; the one shape of every message at a place.
void sayAtPlace(const char *name, long line, long column, const char *kind, const char *format,
                va_list arguments);

// Everything written reaches standard output now, or the program stops as above.
void outputDone(void);

#endif
