#ifndef COMPANION_REPORT_H
#define COMPANION_REPORT_H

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

// Everything written reaches standard output now, or the program stops as above.
void outputDone(void);

#endif
