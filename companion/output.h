#ifndef COMPANION_OUTPUT_H
#define COMPANION_OUTPUT_H

// Standard output for the companion's reports. When the reader goes away
// (`trace | head`), the program stops quietly with status 0; any other
// failure to write is said on standard error, with status 1.

void outputInit(void);

// printf to stdout, checked.
void say(const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Everything written reaches standard output now, or the program stops as above.
void outputDone(void);

#endif
