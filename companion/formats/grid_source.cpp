/*
 * Opens the text that grids are read from and hands it to the grid reader. That text is standard
 * input for "-", a file when the operand names an existing one or the caller demands a file, and
 * otherwise the operand itself. pickGrid walks the records through nextGrid to take the only grid
 * or the numbered one. The say functions report refusals, read errors and empty sources under the
 * source's name. openGridSource must run first, since it zeroes the source and starts the reader;
 * closeGridSource closes only a file it opened itself.
 */
#include "grid_source.h"

#include "board.h"
#include "grid_line.h"
#include "messages.h"
#include "naming.h"

#include <errno.h>
#include <inttypes.h>
#include <stdarg.h>
#include <string.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// A word that was probably meant as a file's name, not as a grid.
bool looksLikeAName(const char *text)
{
    // Anything of 81 characters or more, or with a newline, is taken as an attempt at a grid
    // rather than a name.
    if (strlen(text) >= 81 || strchr(text, '\n') != nullptr)
        return false;
    for (const char *c = text; *c != '\0'; ++c) {
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        // A slash, a backslash or a letter that cannot stand for an open cell marks a path, as in
        // "grids/a".
        if (*c == '/' || *c == '\\' || (letter && !isOpenCellCharacter(*c)))
            return true;
    }
    return false;
}

void noteWhenMeantAFile(const GridSource *source)
{
    // Only an operand that was read as the grid itself gets this note.
    if (source->file == nullptr && looksLikeAName(source->operand))
        sayNote("no file is named '%s'; an argument that names no file is read as the grid itself", source->operand);
}

void noteWhenAPuzzleFile(const GridSource *source)
{
    if (source->reader.puzzleFileLook.looksLikeOne)
        sayNote("%s looks like a puzzle file already; '" TOOL_NAME " check' reads those", source->spoken);
}

}  // namespace

int openGridSource(const char *operand, GridSource *source, GridOperand kind, const char *column)
{
    // Zeroing leaves file null, which later calls use to tell the argument-as-text case from a
    // file.
    memset(source, 0, sizeof *source);
    source->operand = operand;
    struct stat status;
    if (strcmp(operand, "-") == 0) {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);  // CR LF and UTF-16 as they are
#endif
        source->file = stdin;
        source->name = "-";
        source->spoken = "standard input";
    } else if (kind == GRID_FILE_ONLY || stat(operand, &status) == 0) {
        source->file = fopen(operand, "rb");
        source->name = source->spoken = operand;
        // Nothing was opened here, so there is nothing for the caller to close after the 0.
        if (source->file == nullptr) {
            sayCannot("open", operand, errno);
            return 0;
        }
    } else {
        source->name = "<argument>";
        source->spoken = "the argument";
    }
    if (source->file != nullptr)
        textFromStream(&source->text, source->file);
    else
        textFromString(&source->text, operand);
    startGrids(&source->reader, &source->text, column);
    return 1;
}

void closeGridSource(GridSource *source)
{
    // Standard input is left open; clearing file makes a second close do nothing.
    if (source->file != nullptr && source->file != stdin)
        fclose(source->file);
    source->file = nullptr;
}

void sayAt(const GridSource *source, CellAt at, const char *kind, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // Positions use name ("-" or "<argument>"), never the spoken form.
    sayAtPlaceV(source->name, at.line, at.column, kind, format, arguments);
    va_end(arguments);
}

int sayWhyRecordsEnded(const GridSource *source)
{
    const GridProblem *problem = gridFileProblem(&source->reader);
    // When both exist, the read error is reported in place of the reader's problem.
    if (source->text.readError != 0)
        sayCannot("read", source->spoken, source->text.readError);
    else if (problem != nullptr)
        sayAt(source, problem->at, "error", "%s", problem->text);
    // 1 when either was reported, so the caller stops with a failure.
    return source->text.readError != 0 || problem != nullptr;
}

void sayRefusal(const GridSource *source, const GridProblem *problem)
{
    // With a read error, problem is not looked at.
    if (source->text.readError != 0) {
        sayCannot("read", source->spoken, source->text.readError);
        return;
    }
    sayAt(source, problem->at, "error", "%s", problem->text);
    noteWhenAPuzzleFile(source);
    noteWhenMeantAFile(source);
}

void sayNoGrid(const GridSource *source)
{
    sayPlain("no grid in %s: a grid has 81 cells", source->spoken);
}

int findClash(const Grid *grid, GridProblem *problem)
{
    // Only givens that passed are placed, so a clash always points back to an earlier cell in
    // reading order: with 5s at (0,2) and (0,7), the one at (0,7) is reported against (0,2).
    int board[9][9] = {};
    for (int cell = 0; cell < 81; ++cell) {
        const int digit = grid->digits[cell];
        if (digit == 0)
            continue;
        // Cell 40 gives row 4, column 4.
        const int row = cell / 9, column = cell % 9;
        const Conflict c = findConflict(board, row, column, digit);
        if (c.place != NO_CONFLICT) {
            problem->at = grid->at[cell];
            snprintf(problem->text, sizeof problem->text, "the %d at (%d,%d) is already in its %s, at (%d,%d)", digit,
                     row, column, placeName(c.place), c.row, c.column);
            return 1;
        }
        board[row][column] = digit;
    }
    return 0;
}

int pickGrid(GridSource *source, int64_t number, GridRecord *record)
{
    // Scratch space for the grids after the first when no number is asked, so record keeps the
    // first grid read; it is static because a record may be large.
    static GridRecord other;
    GridProblem problem;
    int64_t found = 0;
    for (;;) {
        // With a number, every grid is read into record, so it holds the asked one when the loop
        // returns.
        GridRecord *into = found == 0 || number > 0 ? record : &other;
        const GridResult result = nextGrid(&source->reader, into, &problem);
        if (result == GRID_NONE_LEFT)
            break;
        ++found;
        // One grid alone needs no number; a grid that cannot be read is
        // refused at once, unless it is not the one asked for. Reading
        // stops there, as the rest may never end; past the first record,
        // the text is a collection all the same.
        if (result == GRID_REFUSED && (number == 0 || found == number)) {
            sayRefusal(source, &problem);
            // Here the refused record is a later one, so a number would have let the first one
            // through.
            if (number == 0 && found > 1)
                sayNote("%s holds more than one puzzle; pick one with --number N", source->spoken);
            return 0;
        }
        // The rest of the text is not read.
        if (number > 0 && found == number)
            return 1;
    }
    // Reached only when the records ran out; a read error or file problem fails before anything is
    // counted.
    if (sayWhyRecordsEnded(source))
        return 0;
    if (found == 0) {
        sayNoGrid(source);
        noteWhenAPuzzleFile(source);
        noteWhenMeantAFile(source);
        return 0;
    }
    // One grid and no number is accepted. Three grids with no number says "pick one ... from 1 to
    // 3"; --number 5 with three found says it is past the last.
    if (number == 0 && found == 1)
        return 1;
    if (number == 0)
        sayPlain("%s holds %" PRId64 " puzzles; pick one with --number N, from 1 to %" PRId64, source->spoken, found,
                 found);
    else
        sayPlain("%s holds %" PRId64 " puzzle%s; --number %" PRId64 " is past the last", source->spoken, found,
                 plural(found), number);
    return 0;
}
