// survey [--csv] FILE...: a row for each puzzle of each collection, to choose
// puzzles by the size of their search.

#include "board.h"
#include "commands.h"
#include "counting.h"
#include "grid_source.h"
#include "messages.h"
#include "report.h"
#include "walk.h"

#include <inttypes.h>
#include <stdio.h>
#include <string.h>

namespace {

struct Layout {
    bool csv;
    bool files;  // several files: each row says which
};

const char *const columnNames[] = {"number", "givens", "steps", "solutions", "key presses", "dead ends", "deepest"};
const int columnWidths[] = {6, 6, 10, 9, 11, 9, 7};

void sayHeader(const Layout *layout)
{
    if (layout->csv) {
        say("%snumber,givens,steps,solutions,key_presses,dead_ends,deepest\n", layout->files ? "file," : "");
        return;
    }
    for (int i = 0; i < 7; ++i)
        say("%*s%s", columnWidths[i], columnNames[i], i < 6 ? "  " : "\n");
}

// A count, or where the budget stopped it: ">N" when there were more, ">=N"
// when there may have been.
void sayCount(const Layout *layout, int column, int64_t count, const char *bound)
{
    char text[32];
    snprintf(text, sizeof text, "%s%" PRId64, bound, count);
    if (layout->csv)
        say(",%s", text);
    else
        say("  %*s", columnWidths[column], text);
}

// The file, in a CSV field: quoted when it holds a comma, a quote or a line break.
void sayFileField(const char *name)
{
    if (strpbrk(name, ",\"\r\n") == nullptr) {
        say("%s,", name);
        return;
    }
    say("\"");
    for (const char *c = name; *c != '\0'; ++c)
        say(*c == '"' ? "\"\"" : "%c", *c);
    say("\",");
}

void sayRowStart(const Layout *layout, const GridSource *source, int64_t number)
{
    if (layout->csv && layout->files)
        sayFileField(source->name);
    if (layout->csv)
        say("%" PRId64, number);
    else
        say("%*" PRId64, columnWidths[0], number);
}

void sayRefused(const Layout *layout, const GridSource *source, int64_t number, const GridProblem *problem)
{
    sayRowStart(layout, source, number);
    if (layout->csv) {
        say(",,,,,,\n");
        sayAt(source, problem->at, "error", "%s", problem->text);
    } else {
        char place[4096 + 64];
        formatPlace(place, (int)sizeof place, source->name, problem->at.line, problem->at.column);
        say("  refused: %s: %s\n", place, problem->text);
    }
}

void sayPuzzle(const Layout *layout, const GridSource *source, int64_t number, const Grid *grid)
{
    int board[9][9], openCells[81];
    for (int cell = 0; cell < 81; ++cell)
        board[cell / 9][cell % 9] = grid->digits[cell];
    const int openCount = listOpenCells(board, openCells);
    const SearchCount count = countSearch(board, openCount, openCells, countingBudget());
    const char *atLeast = count.complete ? "" : ">=";
    sayRowStart(layout, source, number);
    sayCount(layout, 1, 81 - openCount, "");
    sayCount(layout, 2, count.steps, count.complete ? "" : ">");
    sayCount(layout, 3, count.solutions, atLeast);
    sayCount(layout, 4, keyPresses(count.steps), count.complete ? "" : ">");
    sayCount(layout, 5, count.deadEnds, atLeast);
    sayCount(layout, 6, count.deepest, count.deepest == openCount ? "" : atLeast);  // none goes deeper
    say("\n");
}

// The rows of one file; 0 when a puzzle of it was refused or it could not be read.
int surveyFile(const Layout *layout, const char *path)
{
    static GridSource source;
    if (!openGridSource(path, &source, GRID_FILE_ONLY))
        return 0;
    if (layout->files && !layout->csv)
        say("%s:\n", source.name);
    if (!layout->csv || !layout->files)
        sayHeader(layout);
    int everyOne = 1;
    int64_t number = 0;
    static GridRecord record;
    GridProblem problem;
    for (GridResult result; (result = nextGrid(&source.reader, &record, &problem)) != GRID_NONE_LEFT;) {
        ++number;
        const bool refused = result == GRID_REFUSED || findClash(&record.puzzle, &problem);
        if (refused)
            sayRefused(layout, &source, number, &problem);
        else
            sayPuzzle(layout, &source, number, &record.puzzle);
        everyOne = everyOne && !refused;
        outputDone();  // row by row: a long search shows what is done
    }
    closeGridSource(&source);
    if (sayWhyRecordsEnded(&source))
        return 0;
    if (number == 0)
        sayNoGrid(&source);
    return everyOne && number > 0;
}

const Option options[] = {
    {"--csv", nullptr, NO_VALUE, nullptr,
     "comma-separated values with a header row and plain integers; a\n"
     "count stopped at the budget is written >N (>=N for a count\n"
     "that can only be at least N)",
     nullptr},
};
enum { CSV, OPTION_COUNT };

int runSurvey(int argc, char **argv)
{
    const char *values[OPTION_COUNT];
    int operands = 0;
    const WordsResult words = readWords("survey", argc, argv, options, OPTION_COUNT, values, &operands);
    if (words != WORDS_READ)
        return words == WORDS_HELP ? SHOW_HELP : 2;
    if (operands == 0)
        return usageError("survey", "no FILE given");
    const Layout layout = {values[CSV] != nullptr, operands > 1};
    if (layout.csv && layout.files)
        sayHeader(&layout);
    int everyOne = 1;
    for (int i = 0; i < operands; ++i) {
        if (i > 0 && !layout.csv)
            say("\n");
        everyOne = surveyFile(&layout, argv[i]) && everyOne;
    }
    outputDone();
    return everyOne ? 0 : 1;
}

}  // namespace

const Command surveyCommand = {
    "survey",
    runSurvey,
    "[--csv] FILE...",
    "a row for each puzzle of collections",
    "Reads each FILE (- for standard input) as import does and prints a row\n"
    "for each puzzle: its number from 1, givens, steps, solutions, key\n"
    "presses, dead ends and the deepest step. A puzzle that cannot be imported,\n"
    "or that the stepper would refuse, gets its row with the reason.\n",
    options,
    OPTION_COUNT,
    nullptr,
};
