#include "grid_reader.h"

#include "csv_records.h"
#include "line_grid.h"

#include <stdio.h>
#include <string.h>

namespace {

// Stage one: the next line of the text, classified.
bool readClassified(GridReader *r)
{
    if (!readLine(r->text, &r->line))
        return false;
    r->facts = classifyLine(&r->line);
    notePuzzleFileLine(&r->puzzleFileLook, &r->line, r->facts.kind == LINE_BLANK);
    return true;
}

void setFileProblem(GridReader *r, const char *format, const char *name)
{
    r->layout = LAYOUT_NONE;
    r->fileProblemSet = 1;
    r->fileProblem.at = {r->headerLine, 1};
    snprintf(r->fileProblem.text, sizeof r->fileProblem.text, format, name);
}

// The first line that is not blank or a comment, as the header row of a CSV
// file: true when it decides the layout.
bool decidedByHeader(GridReader *r)
{
    int separator = 0, column = 0;
    if (findPuzzleColumn(&r->line, r->column, &separator, &column)) {
        r->layout = LAYOUT_CSV;
        startCsvRecords(&r->csv, separator, column);
        return true;
    }
    if (r->column != nullptr) {
        setFileProblem(r, "the header row has no column named '%s'", r->column);
        return true;
    }
    if (!looksLikeHeader(&r->line, &r->headerSeparator, &r->headerFields))
        r->headerFields = 0;
    return false;
}

// The line after a header row of words: a grid in one of its fields makes
// the file a CSV file whose puzzle column goes by another name.
bool decidedByUnnamedColumn(GridReader *r)
{
    const bool csv = holdsGridField(&r->line, r->headerSeparator, r->headerFields);
    r->headerFields = 0;
    if (csv)
        setFileProblem(r,
                       "no column of the header row is named as puzzle columns are (%s); name it with --column NAME",
                       puzzleColumnNames());
    return csv;
}

void hold(GridReader *r)
{
    LookAhead &a = r->ahead;
    HeldLine &held = a.held[a.count++];
    held.number = r->line.number;
    held.facts = r->facts;
    held.kept = -1;
    if (r->facts.kind == LINE_CELLS) {
        held.facts.wholeGrid = lineHoldsGrid(&r->line);
        held.kept = a.keptCount;
        a.kept[a.keptCount++] = r->line;
    }
}

// Lines of cells looked ahead at, too-long ones among them: a layout from
// their facts, or none yet when there are none.
void chooseLayout(GridReader *r)
{
    LineFacts facts[LOOK_AHEAD_LINES];
    int count = 0;
    for (int i = 0; i < r->ahead.count; ++i)
        if (r->ahead.held[i].facts.kind == LINE_CELLS || r->ahead.held[i].facts.kind == LINE_TOO_LONG)
            facts[count++] = r->ahead.held[i].facts;
    if (r->ahead.keptCount > 0)
        r->layout = layoutOfCellLines(facts, count);
}

// Reads ahead and chooses the layout. A too-long line ends the look-ahead,
// as its rest may never end: it is handed on first, and while no line of
// cells came before it the choice waits for the lines after it.
void lookAhead(GridReader *r)
{
    LookAhead &a = r->ahead;
    a.count = a.next = a.keptCount = 0;
    while (a.count < LOOK_AHEAD_LINES && a.keptCount < LOOK_AHEAD_CELL_LINES && readClassified(r)) {
        const bool content = r->facts.kind != LINE_BLANK && r->facts.kind != LINE_COMMENT;
        if (content && !r->contentSeen) {
            r->contentSeen = 1;
            r->headerLine = r->line.number;
            if (decidedByHeader(r)) {
                a.count = 0;  // blank lines and comments: nothing to hand on
                return;
            }
        } else if (content && r->headerFields > 0 && decidedByUnnamedColumn(r)) {
            a.count = 0;
            return;
        }
        hold(r);
        if (r->facts.kind == LINE_TOO_LONG)
            break;
    }
    chooseLayout(r);
}

void replay(GridReader *r)
{
    const HeldLine &held = r->ahead.held[r->ahead.next++];
    if (held.kept >= 0) {
        r->line = r->ahead.kept[held.kept];
    } else {
        r->line.number = held.number;
        r->line.length = 0;
        r->line.tooLong = held.facts.kind == LINE_TOO_LONG;
    }
    r->facts = held.facts;
}

// The next line with its facts, from the look-ahead or the text.
bool nextLine(GridReader *r)
{
    if (r->ahead.next == r->ahead.count && r->layout == LAYOUT_UNCHOSEN)
        lookAhead(r);
    if (r->ahead.next < r->ahead.count) {
        replay(r);
        return true;
    }
    return r->layout != LAYOUT_NONE && r->layout != LAYOUT_UNCHOSEN && readClassified(r);
}

void takeLine(GridReader *r)
{
    switch (r->layout) {
    case LAYOUT_BLOCKS:
        takeBlockLine(&r->blocks, &r->queue, &r->line, &r->facts);
        break;
    case LAYOUT_CSV:
        takeCsvFileLine(&r->csv, &r->queue, &r->line, &r->facts);
        break;
    default:  // before any line of cells, only a too-long line is a record
        takeListLine(&r->queue, &r->line, &r->facts);
        break;
    }
}

void endText(GridReader *r)
{
    if (r->layout == LAYOUT_BLOCKS)
        endBlocks(&r->blocks, &r->queue);
    else if (r->layout == LAYOUT_CSV)
        endCsvFile(&r->csv, &r->queue);
}

// The next piece of a grid or problem, in the order of the text.
void takeItem(GridReader *r, GridItem *item)
{
    while (r->queue.count == 0) {
        if (!nextLine(r)) {
            endText(r);
            break;
        }
        takeLine(r);
    }
    if (!takeQueued(&r->queue, item))
        item->kind = ITEM_NONE;
}

void gridOf(const Piece *piece, int from, Grid *grid)
{
    memcpy(grid->digits, piece->digits + from, sizeof grid->digits);
    memcpy(grid->at, piece->at + from, sizeof grid->at);
}

bool isComplete(const Grid *grid)
{
    for (const int digit : grid->digits)
        if (digit == 0)
            return false;
    return true;
}

}  // namespace

void startGrids(GridReader *r, TextInput *text, const char *column)
{
    memset(r, 0, sizeof *r);
    r->text = text;
    r->column = column;
    startBlocks(&r->blocks);
}

GridResult nextGrid(GridReader *r, GridRecord *record, GridProblem *problem)
{
    GridItem item;
    if (r->pending.kind != ITEM_NONE) {
        item = r->pending;
        r->pending.kind = ITEM_NONE;
    } else {
        takeItem(r, &item);
    }
    if (item.kind == ITEM_NONE)
        return GRID_NONE_LEFT;
    if (item.kind == ITEM_PROBLEM) {
        *problem = item.problem;
        return GRID_REFUSED;
    }
    gridOf(&item.piece, 0, &record->puzzle);
    record->hasSecond = item.piece.count == PIECE_MAX;
    if (record->hasSecond)
        gridOf(&item.piece, 81, &record->second);
    if (record->hasSecond || isComplete(&record->puzzle))
        return GRID_FOUND;
    // A complete grid right after a puzzle is its solution, not a puzzle.
    takeItem(r, &r->pending);
    if (r->pending.kind == ITEM_PIECE && r->pending.piece.count == 81) {
        gridOf(&r->pending.piece, 0, &record->second);
        if (isComplete(&record->second)) {
            record->hasSecond = 1;
            r->pending.kind = ITEM_NONE;
        }
    }
    return GRID_FOUND;
}

const GridProblem *gridFileProblem(const GridReader *r)
{
    return r->fileProblemSet ? &r->fileProblem : nullptr;
}
