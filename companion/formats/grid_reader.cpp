#include "grid_reader.h"

#include "messages.h"
#include "naming.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

GridItem *queued(GridReader *r, ItemKind kind)
{
    GridItem *item = &r->ready[r->readyCount++];
    item->kind = kind;
    return item;
}

void problemAt(GridReader *r, long line, int column, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 4, 5)))
#endif
    ;

void problemAt(GridReader *r, long line, int column, const char *format, ...)
{
    GridItem *item = queued(r, ITEM_PROBLEM);
    item->problem.at = {line, column};
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(item->problem.text, sizeof item->problem.text, format, arguments);
    va_end(arguments);
}

void pieceReady(GridReader *r, const Piece *piece)
{
    queued(r, ITEM_PIECE)->piece = *piece;
}

bool holdsGrids(int cells)
{
    return cells == 81 || cells == PIECE_MAX;
}

// A character that belongs to no grid: where and what it is.
void notACell(GridReader *r, const TextLine *line, int at)
{
    char room[32];
    problemAt(r, line->number, at + 1, "%s is neither a cell (1 to 9, or %s for an open one) nor a separator",
              describeCodePoint(line->characters[at], room), openCellList());
}

// The cells of a block read in order: a grid, or a grid and its solution.
void endFreeBlock(GridReader *r)
{
    const Piece &f = r->free;
    if (holdsGrids(f.count)) {
        pieceReady(r, &f);
    } else if (r->freeFrom == r->freeTo) {
        problemAt(r, r->freeFrom, 1, "found %d cell%s on this line; a grid has 81", f.count, plural(f.count));
    } else {
        problemAt(r, r->freeFrom, 1, "found %d cell%s in lines %ld to %ld; a grid has 81", f.count, plural(f.count),
                  r->freeFrom, r->freeTo);
    }
}

// Adds a line's cells to a block read in order; refuses the block as soon as
// it holds more than a grid and its solution.
void addFree(GridReader *r, const Piece *cells, long line)
{
    if (r->free.count == 0)
        r->freeFrom = line;
    r->freeTo = line;
    for (int i = 0; i < cells->count; ++i) {
        const CellAt at = i <= PIECE_MAX ? cells->at[i] : CellAt{line, 1};
        if (r->free.count == PIECE_MAX) {
            problemAt(r, at.line, at.column,
                      "more than 162 cells before a blank line; a grid has 81 (162 with its solution)");
            r->block = BLOCK_SKIP;
            return;
        }
        addCell(&r->free, cells->digits[i], at.line, at.column);
    }
}

void rowsToFree(GridReader *r)
{
    r->block = BLOCK_FREE;
    r->free.count = 0;
    for (int i = 0; i < r->rowCount && r->block == BLOCK_FREE; ++i) {
        Piece cells = {};
        readCells(&r->rows[i], 0, r->rows[i].length, &cells);
        addFree(r, &cells, r->rows[i].number);
    }
    r->rowCount = 0;
}

void endBlock(GridReader *r)
{
    if (r->block == BLOCK_ROWS && r->rowCount > 0)
        rowsToFree(r);
    if (r->block == BLOCK_FREE)
        endFreeBlock(r);
    r->block = BLOCK_NONE;
    r->rowCount = 0;
}

// Nine lines of nine cells, eighteen (a grid and its solution side by
// side), a drawing with fixed columns; or, when no line holds nine, cells
// read in order. A grid with a row of more or fewer cells is refused: it is
// never shifted into another puzzle.
void takeNineRows(GridReader *r)
{
    Piece cells[9];
    bool nine = true, eighteen = true, anyNine = false;
    for (int i = 0; i < 9; ++i) {
        cells[i] = {};
        readCells(&r->rows[i], 0, r->rows[i].length, &cells[i]);
        nine = nine && cells[i].count == 9;
        eighteen = eighteen && cells[i].count == 18;
        anyNine = anyNine || cells[i].count == 9;
    }
    Piece grid = {};
    if (nine || eighteen) {
        for (int half = 0; half < (eighteen ? 2 : 1); ++half)
            for (int i = 0; i < 9; ++i)
                for (int c = 0; c < 9; ++c)
                    addCell(&grid, cells[i].digits[half * 9 + c], cells[i].at[half * 9 + c].line,
                            cells[i].at[half * 9 + c].column);
    } else {
        const TextLine *rows[9];
        for (int i = 0; i < 9; ++i)
            rows[i] = &r->rows[i];
        if (!readFixedColumns(rows, &grid)) {
            if (!anyNine) {
                rowsToFree(r);
                return;
            }
            int i = 0;
            while (cells[i].count == 9)
                ++i;
            problemAt(r, r->rows[i].number, 1, "this line holds %d cell%s; each of a grid's nine lines holds 9",
                      cells[i].count, plural(cells[i].count));
            r->block = BLOCK_SKIP;
            r->rowCount = 0;
            return;
        }
    }
    pieceReady(r, &grid);
    r->rowCount = 0;
}

void takeCells(GridReader *r)
{
    const TextLine *line = &r->line;
    if (r->block == BLOCK_SKIP)
        return;
    Piece cells = {};
    const int bad = readCells(line, 0, line->length, &cells);
    if (bad >= 0) {
        notACell(r, line, bad);
        // A collection of one grid a line goes on at the next line.
        if (r->block == BLOCK_NONE && holdsGrids(cells.count))
            r->block = BLOCK_LINES;
        if (r->block != BLOCK_LINES)
            r->block = BLOCK_SKIP;
        return;
    }
    if (r->block == BLOCK_NONE)
        r->block = holdsGrids(cells.count) ? BLOCK_LINES : BLOCK_ROWS;
    switch (r->block) {
    case BLOCK_LINES:
        if (holdsGrids(cells.count))
            pieceReady(r, &cells);
        else
            problemAt(r, line->number, 1, "found %d cell%s on this line; a grid on one line has 81 (162 with its solution)",
                      cells.count, plural(cells.count));
        break;
    case BLOCK_ROWS:
        r->rows[r->rowCount++] = *line;
        if (r->rowCount == 9)
            takeNineRows(r);
        break;
    case BLOCK_FREE:
        addFree(r, &cells, line->number);
        break;
    default:
        break;
    }
}

// Where field number `wanted` of a delimited line starts and ends, without
// its quotes and blanks around; returns how many fields the line has.
int findField(const TextLine *line, int delimiter, int wanted, int *from, int *to)
{
    int field = 0, start = 0;
    bool quoted = false;
    for (int i = 0; i <= line->length; ++i) {
        const int c = i < line->length ? line->characters[i] : delimiter;
        if (c == '"')
            quoted = !quoted;
        if (c != delimiter || (quoted && i < line->length))
            continue;
        if (field == wanted) {
            int a = start, b = i;
            while (a < b && (line->characters[a] == ' ' || line->characters[a] == '"'))
                ++a;
            while (b > a && (line->characters[b - 1] == ' ' || line->characters[b - 1] == '"'))
                --b;
            *from = a;
            *to = b;
        }
        ++field;
        start = i + 1;
    }
    return field;
}

bool namesPuzzles(const TextLine *line, int from, int to)
{
    static const char *const names[] = {"puzzle", "puzzles", "quiz",     "quizzes",   "grid",    "grids",
                                        "sudoku", "sudokus", "question", "questions", "problem", "problems",
                                        "board",  "boards",  "unsolved", "givens"};
    char name[16] = {};
    if (to - from >= (int)sizeof name)
        return false;
    for (int i = from; i < to; ++i) {
        const int c = line->characters[i];
        name[i - from] = (char)(c >= 'A' && c <= 'Z' ? c + 'a' - 'A' : c > 0x7f ? '?' : c);
    }
    for (const char *known : names)
        if (strcmp(name, known) == 0)
            return true;
    return false;
}

// A header row of comma, semicolon or tab separated values that names a
// column of puzzles: the column is taken from each row after it.
bool takeCsvHeader(GridReader *r)
{
    static const int delimiters[] = {',', ';', '\t'};
    for (const int delimiter : delimiters) {
        int from = 0, to = 0;
        const int fields = findField(&r->line, delimiter, -1, &from, &to);
        for (int i = 0; i < fields && fields > 1; ++i) {
            findField(&r->line, delimiter, i, &from, &to);
            if (namesPuzzles(&r->line, from, to)) {
                r->csvColumn = i;
                r->csvDelimiter = delimiter;
                return true;
            }
        }
    }
    return false;
}

void takeCsvRow(GridReader *r)
{
    const TextLine *line = &r->line;
    int from = 0, to = 0;
    const int fields = findField(line, r->csvDelimiter, r->csvColumn, &from, &to);
    if (fields <= r->csvColumn) {
        problemAt(r, line->number, 1, "this row has %d field%s; the puzzle column is field %d", fields, plural(fields),
                  r->csvColumn + 1);
        return;
    }
    Piece cells = {};
    const int bad = readCells(line, from, to, &cells);
    if (bad >= 0)
        notACell(r, line, bad);
    else if (!holdsGrids(cells.count))
        problemAt(r, line->number, from + 1, "the puzzle column holds %d cell%s; a grid has 81", cells.count,
                  plural(cells.count));
    else
        pieceReady(r, &cells);
}

bool isComment(const TextLine *line)
{
    for (int i = 0; i < line->length; ++i)
        if (line->characters[i] != ' ' && line->characters[i] != '\t')
            return line->characters[i] == '#';
    return false;
}

// Digits, and where `triple` is set, two commas among them, blanks around:
// the count line and the first given of the stepper's puzzle file.
bool readsAs(const TextLine *line, bool triple)
{
    int digits = 0, commas = 0;
    for (int i = 0; i < line->length; ++i) {
        const int c = line->characters[i];
        digits += c >= '0' && c <= '9';
        commas += c == ',';
        if (!(c >= '0' && c <= '9') && c != ',' && c != ' ' && c != '\t' && c != '-' && c != '+')
            return false;
    }
    return digits > 0 && commas == (triple ? 2 : 0);
}

void notePuzzleFile(GridReader *r, LineKind kind)
{
    if (kind == LINE_BLANK || r->nonBlankLines >= 2)
        return;
    const bool fits = readsAs(&r->line, r->nonBlankLines == 1);
    r->looksLikePuzzleFile = fits && r->nonBlankLines++ == 1;
    if (!fits)
        r->nonBlankLines = 2;
}

void takeLine(GridReader *r)
{
    const TextLine *line = &r->line;
    if (line->tooLong) {
        problemAt(r, line->number, LINE_MAX_CHARACTERS + 1, "a line of more than %d characters; no grid is written so",
                  (int)LINE_MAX_CHARACTERS);
        if (r->block != BLOCK_LINES)
            r->block = BLOCK_SKIP;
        return;
    }
    const LineKind kind = kindOfLine(line);
    notePuzzleFile(r, kind);
    if (!r->firstLineSeen && kind != LINE_BLANK && !isComment(line)) {
        r->firstLineSeen = 1;
        if (takeCsvHeader(r))
            return;
    }
    if (r->csvColumn >= 0) {
        if (kind != LINE_BLANK && !isComment(line))
            takeCsvRow(r);
        return;
    }
    if (kind == LINE_BLANK || kind == LINE_HEADER)
        endBlock(r);
    else if (kind == LINE_CELLS)
        takeCells(r);
}

// The next piece of a grid or problem, in the order of the text.
void takeItem(GridReader *r, GridItem *item)
{
    while (r->readyCount == 0) {
        if (!readLine(r->text, &r->line)) {
            endBlock(r);
            break;
        }
        takeLine(r);
    }
    if (r->readyCount == 0) {
        item->kind = ITEM_NONE;
        return;
    }
    *item = r->ready[0];
    r->ready[0] = r->ready[1];
    --r->readyCount;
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

void startGrids(GridReader *r, TextInput *text)
{
    memset(r, 0, sizeof *r);
    r->text = text;
    r->csvColumn = -1;
}

GridResult nextGrid(GridReader *r, GridRecord *record, GridProblem *problem)
{
    GridItem item;
    if (r->ahead.kind != ITEM_NONE) {
        item = r->ahead;
        r->ahead.kind = ITEM_NONE;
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
    takeItem(r, &r->ahead);
    if (r->ahead.kind == ITEM_PIECE && r->ahead.piece.count == 81) {
        gridOf(&r->ahead.piece, 0, &record->second);
        if (isComplete(&record->second)) {
            record->hasSecond = 1;
            r->ahead.kind = ITEM_NONE;
        }
    }
    return GRID_FOUND;
}
