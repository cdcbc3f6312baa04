#ifndef COMPANION_MESSAGES_H
#define COMPANION_MESSAGES_H

// Every message the tool writes on standard error, in its few shapes:
//   sudoku-puzzle: cannot open puzzles.txt: No such file or directory
//   sudoku-puzzle: note: ...
//   sudoku-puzzle: warning: ...
//   NAME:LINE:COLUMN: error: ...      (a place in a text, the form editors jump to)
// Each ends with a line break, which the callers never write.

#include <stdarg.h>
#include <stdint.h>

#define TOOL_NAME "sudoku-puzzle"

#ifdef __GNUC__
#define MESSAGE_FORMAT(f, a) __attribute__((format(printf, f, a)))
#else
#define MESSAGE_FORMAT(f, a)
#endif

// "sudoku-puzzle: ..." for what has no place of its own.
void sayPlain(const char *format, ...) MESSAGE_FORMAT(1, 2);
void sayNote(const char *format, ...) MESSAGE_FORMAT(1, 2);
void sayWarning(const char *format, ...) MESSAGE_FORMAT(1, 2);

// "sudoku-puzzle: cannot VERB WHAT: REASON", REASON from errno's value why.
void sayCannot(const char *verb, const char *what, int why);

// "NAME:LINE:COLUMN: KIND: ...", KIND "error", "warning" or "note".
void sayAtPlaceV(const char *name, long line, long column, const char *kind, const char *format, va_list arguments);

// A place written into a line of a report: "NAME:LINE:COLUMN".
int formatPlace(char *out, int room, const char *name, long line, long column);

// A usage error of command (nullptr for the tool itself), with the way to its
// help: returns 2, the status of a usage error.
int sayUsageError(const char *command, const char *format, va_list arguments);

// "" for one, "s" for any other count.
const char *plural(int64_t n);

#endif
