/*
 * Writes every message the tool puts on standard error, one line each. The plain, note and warning
 * forms share sayKind, which puts TOOL_NAME and an optional kind in front. Placed messages and
 * usage errors take a va_list, for callers with a variadic front of their own.
 */
#include "messages.h"

#include <stdio.h>
#include <string.h>

namespace {

void sayKind(const char *kind, const char *format, va_list arguments)
{
    fputs(TOOL_NAME ": ", stderr);
    // A kind of nullptr leaves no kind word between the tool's name and the text.
    if (kind != nullptr)
        fprintf(stderr, "%s: ", kind);
    vfprintf(stderr, format, arguments);
    fputc('\n', stderr);
}

}  // namespace

void sayPlain(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    sayKind(nullptr, format, arguments);
    va_end(arguments);
}

void sayNote(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    sayKind("note", format, arguments);
    va_end(arguments);
}

void sayWarning(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    sayKind("warning", format, arguments);
    va_end(arguments);
}

void sayCannot(const char *verb, const char *what, int why)
{
    // REASON is strerror's text for why, not for the current errno.
    sayPlain("cannot %s %s: %s", verb, what, strerror(why));
}

void sayAtPlaceV(const char *name, long line, long column, const char *kind, const char *format, va_list arguments)
{
    // No TOOL_NAME in front: the text's place comes first, so that editors can jump to it.
    fprintf(stderr, "%s:%ld:%ld: %s: ", name, line, column, kind);
    vfprintf(stderr, format, arguments);
    fputc('\n', stderr);
}

int formatPlace(char *out, int room, const char *name, long line, long column)
{
    // Returns snprintf's count, the place's full length, which is room or more when it was cut
    // short.
    return snprintf(out, (size_t)room, "%s:%ld:%ld", name, line, column);
}

int sayUsageError(const char *command, const char *format, va_list arguments)
{
    fputs(TOOL_NAME ": ", stderr);
    if (command != nullptr)
        fprintf(stderr, "%s: ", command);
    vfprintf(stderr, format, arguments);
    // With command "import" this gives "Try 'sudoku-puzzle import --help'."; without a command,
    // "Try 'sudoku-puzzle --help'."
    fprintf(stderr, "\nTry '" TOOL_NAME " %s%s--help'.\n", command != nullptr ? command : "",
            command != nullptr ? " " : "");
    return 2;
}

const char *plural(int64_t n)
{
    // Zero, like any count but one, takes "s".
    return n == 1 ? "" : "s";
}
