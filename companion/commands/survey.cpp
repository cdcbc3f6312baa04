// survey [--csv] [--budget N] [--sort steps] [--column NAME] [-j N] FILE...: a row
// for each record of each collection, numbered as import's --number counts
// them, to choose puzzles by the size of their search.

#include "board.h"
#include "commands.h"
#include "counting.h"
#include "csv.h"
#include "grid_source.h"
#include "in_order.h"
#include "messages.h"
#include "report.h"
#include "walk.h"

#include <algorithm>
#include <inttypes.h>
#include <stdio.h>
#include <string.h>
#include <vector>

namespace {

struct Layout {
    bool csv;
    bool files;       // several files: each row says which
    bool bySteps;     // largest search first
    int64_t budget;
    const char *column;
    int workers;      // searches counted at once
};

// One record's row: the size of its search, or why it is refused.
struct SurveyRow {
    int64_t number;
    bool refused;
    GridProblem problem;
    int givens;
    int openCount;
    SearchCount count;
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

void sayRowStart(const Layout *layout, const GridSource *source, int64_t number)
{
    if (layout->csv && layout->files) {
        char field[2 * 4096 + 3];
        csvField(source->name, field, (int)sizeof field);
        say("%s,", field);
    }
    if (layout->csv)
        say("%" PRId64, number);
    else
        say("%*" PRId64, columnWidths[0], number);
}

void sayRefused(const Layout *layout, const GridSource *source, const SurveyRow *row)
{
    sayRowStart(layout, source, row->number);
    if (layout->csv) {
        say(",,,,,,\n");
        sayAt(source, row->problem.at, "error", "%s", row->problem.text);
    } else {
        char place[4096 + 64];
        formatPlace(place, (int)sizeof place, source->name, row->problem.at.line, row->problem.at.column);
        say("  refused: %s: %s\n", place, row->problem.text);
    }
}

void sayCounted(const Layout *layout, const GridSource *source, const SurveyRow *row)
{
    const SearchCount &count = row->count;
    const char *atLeast = count.complete ? "" : ">=";
    sayRowStart(layout, source, row->number);
    sayCount(layout, 1, row->givens, "");
    sayCount(layout, 2, count.steps, count.complete ? "" : ">");
    sayCount(layout, 3, count.solutions, atLeast);
    sayCount(layout, 4, keyPresses(count.steps), count.complete ? "" : ">");
    sayCount(layout, 5, count.deadEnds, atLeast);
    sayCount(layout, 6, count.deepest, count.deepest == row->openCount ? "" : atLeast);  // none goes deeper
    say("\n");
}

void sayRow(const Layout *layout, const GridSource *source, const SurveyRow *row)
{
    if (row->refused)
        sayRefused(layout, source, row);
    else
        sayCounted(layout, source, row);
    outputDone();  // row by row: a long search shows what is done
}

// A record on its way to its row: read, then counted (by a worker, when
// there are several), then said in its turn.
struct Record {
    SurveyRow row;
    int board[9][9];
    int openCells[81];
};

// The record's row as far as reading it goes: why it is refused, or the
// board whose search is to be counted (then 1).
int readRow(int64_t number, GridResult result, const GridRecord *grid, const GridProblem *problem, Record *record)
{
    SurveyRow &row = record->row;
    row = SurveyRow{};
    row.number = number;
    row.refused = result == GRID_REFUSED;
    if (row.refused) {
        row.problem = *problem;
        return 0;
    }
    row.refused = findClash(&grid->puzzle, &row.problem);
    if (row.refused)
        return 0;
    for (int cell = 0; cell < 81; ++cell)
        record->board[cell / 9][cell % 9] = grid->puzzle.digits[cell];
    row.openCount = listOpenCells(record->board, record->openCells);
    row.givens = 81 - row.openCount;
    return 1;
}

void countRow(Record *record, int64_t budget)
{
    record->row.count = countSearch(record->board, record->row.openCount, record->openCells, budget);
}

// Largest search first, a count cut at the budget as the largest of all;
// refused records last; in their numbers' order otherwise.
bool comesFirst(const SurveyRow &a, const SurveyRow &b)
{
    if (a.refused != b.refused)
        return b.refused;
    if (!a.refused && a.count.complete != b.count.complete)
        return !a.count.complete;
    if (!a.refused && a.count.steps != b.count.steps)
        return a.count.steps > b.count.steps;
    return a.number < b.number;
}

// One file's survey, its records read, counted and said in order.
struct FileSurvey {
    const Layout *layout;
    GridSource *source;
    int64_t number;
    int everyOne;
    std::vector<SurveyRow> held;  // to be sorted: as many as the file has records
    Record records[IN_ORDER_MAX_SLOTS];
};

Made makeRecord(void *context, int slot)
{
    FileSurvey *f = (FileSurvey *)context;
    static GridRecord grid;
    GridProblem problem;
    const GridResult result = nextGrid(&f->source->reader, &grid, &problem);
    if (result == GRID_NONE_LEFT)
        return MADE_NONE;
    return readRow(++f->number, result, &grid, &problem, &f->records[slot]) ? MADE_WORK : MADE_DONE;
}

void countRecord(void *context, int slot)
{
    FileSurvey *f = (FileSurvey *)context;
    countRow(&f->records[slot], f->layout->budget);
}

void sayRecord(void *context, int slot)
{
    FileSurvey *f = (FileSurvey *)context;
    const SurveyRow &row = f->records[slot].row;
    f->everyOne = f->everyOne && !row.refused;
    if (f->layout->bySteps)
        f->held.push_back(row);
    else
        sayRow(f->layout, f->source, &row);
}

// The rows of one file; 0 when a record of it was refused or it could not be read.
int surveyFile(const Layout *layout, const char *path)
{
    static GridSource source;
    if (!openGridSource(path, &source, GRID_FILE_ONLY, layout->column))
        return 0;
    if (layout->files && !layout->csv)
        say("%s:\n", source.name);
    if (!layout->csv || !layout->files)
        sayHeader(layout);
    static FileSurvey f;
    f.layout = layout;
    f.source = &source;
    f.number = 0;
    f.everyOne = 1;
    f.held.clear();
    const InOrderWork work = {makeRecord, countRecord, sayRecord, &f};
    runInOrder(&work, layout->workers, 4 * layout->workers);
    closeGridSource(&source);
    std::stable_sort(f.held.begin(), f.held.end(), comesFirst);
    for (const SurveyRow &row : f.held)
        sayRow(layout, &source, &row);
    f.held.clear();
    if (sayWhyRecordsEnded(&source))
        return 0;
    if (f.number == 0)
        sayNoGrid(&source);
    return f.everyOne && f.number > 0;
}

const Option options[] = {
    {"--csv", nullptr, NO_VALUE, nullptr,
     "comma-separated values with a header row and plain\n"
     "integers; a count stopped at the budget is written >N\n"
     "(>=N for a count that can only be at least N)",
     nullptr},
    {"--budget", nullptr, NUMBER_VALUE, "N", "count each search up to N steps, not {budget}", nullptr},
    {"--sort", nullptr, WORD_VALUE, "steps",
     "each file's rows, largest search first: a count stopped\n"
     "at the budget first of all, refused records last",
     "steps"},
    {"--column", nullptr, NAME_VALUE, "NAME", "a CSV file's puzzles are in its column NAME", nullptr},
    {"--jobs", "-j", NUMBER_VALUE, "N",
     "count N searches at once, on N workers; the default is one\n"
     "a processor. The rows are the same whatever N",
     nullptr},
};
enum { CSV, BUDGET, SORT, COLUMN, JOBS, OPTION_COUNT };

// Far past what a count can walk in a day, and clear of overflow in key presses.
const int64_t budgetLargest = 1000000000000000000;

int runSurvey(int argc, char **argv)
{
    const char *values[OPTION_COUNT];
    int operands = 0;
    const WordsResult words = readWords("survey", argc, argv, options, OPTION_COUNT, values, &operands);
    if (words != WORDS_READ)
        return words == WORDS_HELP ? SHOW_HELP : 2;
    int64_t budget = countingBudget();
    if (values[BUDGET] != nullptr && !readCountOption("survey", "--budget", values[BUDGET], budgetLargest, &budget))
        return 2;
    int64_t workers = processorCount();
    if (values[JOBS] != nullptr && !readCountOption("survey", "--jobs", values[JOBS], IN_ORDER_MAX_WORKERS, &workers))
        return 2;
    if (values[SORT] != nullptr && strcmp(values[SORT], "steps") != 0)
        return usageError("survey", "--sort takes steps, not '%s'", values[SORT]);
    if (operands == 0)
        return usageError("survey", "no FILE given");
    const Layout layout = {values[CSV] != nullptr, operands > 1, values[SORT] != nullptr, budget, values[COLUMN],
                           (int)workers};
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
    "[--csv] [--budget N] [--sort steps] [--column NAME] [-j N] FILE...",
    "a row for each puzzle of collections",
    "Reads each FILE (- for standard input) as import does and prints a row\n"
    "for each record: its number from 1, as import --number counts them, its\n"
    "givens, steps, solutions, key presses, dead ends and the deepest step.\n"
    "A record that cannot be imported, or that the stepper would refuse,\n"
    "gets its row with the reason.\n",
    options,
    OPTION_COUNT,
    nullptr,
};
