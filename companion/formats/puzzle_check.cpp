#include "puzzle_check.h"

#include "board.h"
#include "grid_source.h"
#include "messages.h"
#include "naming.h"
#include "puzzle_file.h"
#include "text_input.h"

#include <ctype.h>
#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

namespace {

struct Reading {
    const char *path;
    FILE *in;
    long givenLine[9][9];  // line of the given that put the value in each cell
    int announced;
    int foundFirst;        // the byte the reading stopped at, when at the very start
    int foundNul;          // the reading stopped at a NUL byte
    FilePosition nulAt;
    int blanksGoOn;        // the loader stopped looking past the givens in blanks
    FilePosition endAt;    // where it stopped
};

void report(const Reading *r, FilePosition at, const char *kind, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 4, 5)))
#endif
    ;

void report(const Reading *r, FilePosition at, const char *kind, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    sayAtPlaceV(r->path, at.line, at.column, kind, format, arguments);
    va_end(arguments);
}

void unreadable(Reading *r, const LoadEvent *e)
{
    if (ferror(r->in))
        return;  // not the text's fault: the read failed, which is said once it is known
    if (e->at.line == 1 && e->at.column == 1)
        r->foundFirst = e->found;
    r->foundNul = e->found == 0;
    r->nulAt = e->at;
    char room[16];
    const char *found = e->foundText[0] != '\0' ? e->foundText : describeCharacter(e->found, room);
    if (e->given < 0)
        report(r, e->at, "error", "expected %s, found %s", e->expected, found);
    else
        report(r, e->at, "error", "given %d of %d: expected %s, found %s", e->given + 1, r->announced, e->expected,
               found);
}

void refused(const Reading *r, const LoadEvent *e)
{
    const Conflict c = e->conflict;
    const int n = e->given + 1;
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
    long &line = r->givenLine[e->row][e->column];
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
    line = e->value == 0 ? 0 : e->at.line;
}

void warnOfTextAfter(const Reading *r, FilePosition at)
{
    report(r, at, "warning", "not read: the count announced %d given%s, and this text follows them", r->announced,
           plural(r->announced));
}

// Blank lines after the givens, however many, are no text: past those the
// loader looked at, the rest are read here, to where text starts, if it does.
void lookPastTheBlanks(const Reading *r)
{
    FilePosition at = r->endAt;
    bool afterCarriageReturn = false;
    for (int c = getc(r->in); c != EOF; c = getc(r->in)) {
        if (!isspace(c))
            return warnOfTextAfter(r, at);
        if (c == '\r' || (c == '\n' && !afterCarriageReturn)) {
            ++at.line;
            at.column = 1;
        } else if (c != '\n') {
            ++at.column;
        }
        afterCarriageReturn = c == '\r';
    }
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
        r->endAt = e->at;
        r->blanksGoOn = isspace(e->found);
        if (e->found != EOF && !r->blanksGoOn)
            warnOfTextAfter(r, e->at);
        break;
    }
}

// A grid where a puzzle file was expected: import makes the one of the other.
bool explainGrid(const char *path)
{
    static GridSource source;
    if (strcmp(path, "-") == 0 || !openGridSource(path, &source))
        return false;
    static GridRecord record;
    GridProblem problem;
    const bool grid = nextGrid(&source.reader, &record, &problem) == GRID_FOUND;
    closeGridSource(&source);
    if (grid)
        sayNote("%s holds a grid, not a puzzle file; make the puzzle file with: " TOOL_NAME " import %s -o %s", path,
                path, puzzleFileName);
    return grid;
}

// The first bytes of a regular file, read again: up to four.
int firstBytes(const char *path, int *bytes)
{
    FILE *in = fopen(path, "rb");
    int count = 0;
    for (int c; in != nullptr && count < 4 && (c = getc(in)) != EOF;)
        bytes[count++] = c;
    if (in != nullptr)
        fclose(in);
    return count;
}

// What the loader met at the start, for a file that cannot be read again:
// a byte order mark, or a NUL after a first ASCII character.
int firstBytesMet(const Reading *r, int *bytes)
{
    static const int utf8Mark[] = {0xef, 0xbb, 0xbf};
    if (r->foundFirst == 0xff || r->foundFirst == 0xfe) {
        bytes[0] = r->foundFirst;
        bytes[1] = r->foundFirst ^ 1;  // the other half of the mark
        return 2;
    }
    if (r->foundFirst == 0xef) {
        memcpy(bytes, utf8Mark, sizeof utf8Mark);
        return 3;
    }
    if (r->foundNul && r->nulAt.line == 1 && r->nulAt.column == 2) {
        bytes[0] = 'x';  // some ASCII character
        bytes[1] = 0;
        return 2;
    }
    return 0;
}

// Text saved as UTF-16 (PowerShell 5.1's `>` writes it), with a byte order
// mark, or NUL bytes (what a copy that never finished leaves) stop the
// loader at once; say why and how to mend it.
void explainEncoding(const Reading *r, bool regular)
{
    int bytes[4];
    const int count = regular ? firstBytes(r->path, bytes) : firstBytesMet(r, bytes);
    int markLength = 0;
    const TextEncoding encoding = encodingOfStart(bytes, count, &markLength);
    const bool utf16 = encoding == TEXT_UTF16LE || encoding == TEXT_UTF16BE;
    const char *name = inputName(r->path);
    if (utf16)
        sayNote("%s is UTF-16 text (as PowerShell 5.1's > writes it); the stepper reads plain text", name);
    else if (r->foundNul)
        return sayNote("%s holds NUL bytes, as a copy that did not finish leaves; the stepper reads text", name);
    else if (markLength > 0)
        sayNote("%s starts with a UTF-8 byte order mark, which the stepper cannot read", name);
    else
        return;
    const char *file = strcmp(r->path, "-") == 0 ? "FILE" : r->path;
    sayNote("write puzzle files with '" TOOL_NAME " import GRID -o FILE' in place of '>', or convert this one: "
            "(Get-Content %s) | Set-Content -Encoding ascii %s",
            file, file);
}

bool isRegularFile(FILE *in)
{
    struct stat status;
    return fstat(fileno(in), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

int diagnosePuzzle(const char *path, Puzzle *puzzle)
{
    memset(puzzle, 0, sizeof *puzzle);
    const bool standardInput = strcmp(path, "-") == 0;
    FILE *in = standardInput ? stdin : fopen(path, "r");  // as the stepper opens it: text mode
    if (in == nullptr) {
        puzzle->openError = errno;
        sayCannot("open", path, errno);
        return 0;
    }
    Reading reading = {};
    reading.path = path;
    reading.in = in;
    // What follows the givens is worth a warning, and what a refused file
    // holds worth a second reading, but only a regular file says what it
    // holds without waiting for a writer that may never write.
    const bool regular = isRegularFile(in);
    const LookPast look = regular ? LOOK_PAST_BLANKS : LOOK_PAST_NOTHING;
    const int valid = loadGivensObserved(in, puzzle->board, look, notice, &reading);
    if (reading.blanksGoOn)
        lookPastTheBlanks(&reading);
    const int unreadable = ferror(in);  // a directory opens, but cannot be read
    const int why = errno;
    if (!standardInput)
        fclose(in);
    if (unreadable) {
        sayCannot("read", inputName(path), why);
        return 0;
    }
    if (!valid && !(regular && explainGrid(path)))
        explainEncoding(&reading, regular);
    puzzle->openCount = listOpenCells(puzzle->board, puzzle->openCells);
    for (int cell = 0; cell < 81; ++cell)
        puzzle->givens += puzzle->board[cell / 9][cell % 9] != 0;
    puzzle->accepted = valid;
    return valid;
}
