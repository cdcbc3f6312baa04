/*
 * Reads a puzzle through loadGivensObserved and turns each load event into a "path:line:column:
 * error|warning:" line on standard error. notice receives every event and passes it to unreadable,
 * refused or placed, which share one Reading: the path, the stream, the count the file announced
 * and, for each cell, the line of the given that filled it, so a later clash or replacement can
 * cite that line. diagnosePuzzle opens the file, picks how far past the givens to look, loads,
 * checks for a read failure, and only then lists the open cells and counts the givens.
 */
#include "diagnose.h"

#include "board.h"
#include "puzzle_file.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

namespace {

struct Reading {
    const char *path;
    FILE *in;
    // 0 for a cell emptied by a 0 given.
    long givenLine[9][9];  // line of the given that put the value in each cell
    // The count read from the file, shown as the M of "given N of M".
    int announced;
};

// Declared apart so that GCC checks each call's arguments against its printf-style format.
void report(const Reading *r, FilePosition at, const char *kind, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 4, 5)))
#endif
    ;

void report(const Reading *r, FilePosition at, const char *kind, const char *format, ...)
{
    fprintf(stderr, "%s:%ld:%ld: %s: ", r->path, at.line, at.column, kind);
    va_list arguments;
    va_start(arguments, format);
    vfprintf(stderr, format, arguments);
    va_end(arguments);
    fputc('\n', stderr);
}

void unreadable(const Reading *r, const LoadEvent *e)
{
    if (ferror(r->in))
        return;  // not the text's fault: the read failed, which is said once it is known
    char room[16];
    // The loader's own text for what it found is preferred; otherwise the single character is
    // described, using room when needed.
    const char *found = e->foundText[0] != '\0' ? e->foundText : describeCharacter(e->found, room);
    // A negative given means the fault came before any given, for example in the count itself.
    if (e->given < 0)
        report(r, e->at, "error", "expected %s, found %s", e->expected, found);
    else
        report(r, e->at, "error", "given %d of %d: expected %s, found %s", e->given + 1, r->announced, e->expected,
               found);
}

void refused(const Reading *r, const LoadEvent *e)
{
    const Conflict c = e->conflict;
    // given counts from 0 in the event; messages count from 1.
    const int n = e->given + 1;
    // True when the conflict was found at the very cell being given.
    const bool itself = c.row == e->row && c.column == e->column;
    if (c.place == OUTSIDE_BOARD) {
        report(r, e->at, "error", "given %d: row %d, column %d is outside the board (rows and columns are 0 to 8)", n,
               e->row, e->column);
    } else if (e->value == 0 && itself) {
        report(r, e->at, "error",
               "given %d: a 0 empties (%d,%d) only when its row, column and box are full; (%d,%d) is open itself", n,
               e->row, e->column, e->row, e->column);
    } else if (e->value == 0) {
        report(r, e->at, "error",
               "given %d: a 0 empties (%d,%d) only when its row, column and box are full; its %s has the open cell "
               "(%d,%d)",
               n, e->row, e->column, placeName(c.place), c.row, c.column);
    } else if (itself) {
        // The earlier given is cited by the line kept in givenLine for the conflicting cell.
        report(r, e->at, "error", "given %d: (%d,%d) already holds %d, given on line %ld", n, e->row, e->column,
               e->value, r->givenLine[c.row][c.column]);
    } else {
        report(r, e->at, "error", "given %d: %d at (%d,%d) clashes in its %s with the %d at (%d,%d), given on line %ld",
               n, e->value, e->row, e->column, placeName(c.place), e->value, c.row, c.column,
               r->givenLine[c.row][c.column]);
    }
}

void placed(Reading *r, const LoadEvent *e)
{
    const int n = e->given + 1;
    // A reference, so the assignment at the end updates the table.
    long &line = r->givenLine[e->row][e->column];
    // The old line is read before it is overwritten below, so the warning cites the given being
    // replaced.
    if (e->previous != 0)
        report(r, e->at, "warning", "given %d: replaces the %d at (%d,%d) given on line %ld", n, e->previous, e->row,
               e->column, line);
    if (e->value == 0)
        report(r, e->at, "warning", "given %d: a 0 empties (%d,%d), which becomes an open cell", n, e->row, e->column);
    else if (e->value > 9)
        report(r, e->at, "warning", "given %d: %d is not a digit 1 to 9; it is stored and shown as a number", n,
               e->value);
    else if (e->value < 0)
        report(r, e->at, "warning", "given %d: %d is not a digit 1 to 9; it is stored, shown blank, and never filled",
               n, e->value);
    // Done after the warnings; a 0 clears the line because the cell is open again.
    line = e->value == 0 ? 0 : e->at.line;
}

void notice(void *context, const LoadEvent *e)
{
    Reading *r = (Reading *)context;
    switch (e->kind) {
    case LOAD_COUNT:
        r->announced = e->value;
        if (e->value <= 0)
            report(r, e->at, "warning", "a count of %d reads no given: every cell is open", e->value);
        break;
    case LOAD_UNREADABLE:
        unreadable(r, e);
        break;
    case LOAD_PLACED:
        placed(r, e);
        break;
    case LOAD_REFUSED:
        refused(r, e);
        break;
    case LOAD_END:
        // At the end, any character other than EOF means text followed the announced givens.
        if (e->found != EOF)
            report(r, e->at, "warning", "not read: the count announced %d given%s, and this text follows them",
                   r->announced, r->announced == 1 ? "" : "s");
        break;
    }
}

bool isRegularFile(FILE *in)
{
    struct stat status;
    // A failed fstat counts as not regular, so nothing past the givens is read.
    return fstat(fileno(in), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

// room is written only for a printable character, giving "'x'", or for another byte, giving "byte
// 0x07" for 7; 0x7f and negative values go the byte way, cast to unsigned char.
const char *describeCharacter(int c, char room[16])
{
    if (c == EOF)
        return "the end of the file";
    if (c == '\n' || c == '\r')
        return "the end of the line";
    if (c == ' ' || c == '\t')
        return "a blank";
    if (c > ' ' && c < 0x7f)
        snprintf(room, 16, "'%c'", c);
    else
        snprintf(room, 16, "byte 0x%02x", (unsigned)(unsigned char)c);
    return room;
}

const char *placeName(ConflictPlace place)
{
    // Any place that is neither column nor row is named "box".
    return place == IN_COLUMN ? "column" : place == IN_ROW ? "row" : "box";
}

int diagnosePuzzle(const char *path, Puzzle *puzzle)
{
    // Zeroed first, so every field has a value even when the file cannot be opened or read.
    memset(puzzle, 0, sizeof *puzzle);
    FILE *in = fopen(path, "r");  // as the stepper opens it: text mode
    if (in == nullptr) {
        fprintf(stderr, "%s: error: cannot open the file: %s\n", path, strerror(errno));
        return 0;
    }
    Reading reading = {};
    reading.path = path;
    reading.in = in;
    // What follows the givens is worth a warning, but only a regular file
    // says what it holds without waiting for a writer that may never write.
    const LookPast look = isRegularFile(in) ? LOOK_PAST_BLANKS : LOOK_PAST_NOTHING;
    const int valid = loadGivensObserved(in, puzzle->board, look, notice, &reading);
    // ferror and errno are taken before fclose, which could change errno.
    const int unreadable = ferror(in);  // a directory opens, but cannot be read
    const int why = errno;
    fclose(in);
    if (unreadable) {
        fprintf(stderr, "%s: error: cannot read the file: %s\n", path, strerror(why));
        return 0;
    }
    // Open cells are listed only once the file was read through.
    puzzle->openCount = listOpenCells(puzzle->board, puzzle->openCells);
    // cell / 9 is the row and cell % 9 the column; any nonzero value counts as a given, including
    // negatives and values above 9.
    for (int cell = 0; cell < 81; ++cell)
        puzzle->givens += puzzle->board[cell / 9][cell % 9] != 0;
    puzzle->accepted = valid;
    return valid;
}
