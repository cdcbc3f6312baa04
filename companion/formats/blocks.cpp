#include "blocks.h"

#include "drawing.h"
#include "line_grid.h"
#include "messages.h"

namespace {

void refuseTooLong(ItemQueue *queue, const TextLine *line)
{
    queueProblem(queue, {line->number, LINE_MAX_CHARACTERS + 1},
                 "a line of more than %d characters; no grid is written so", (int)LINE_MAX_CHARACTERS);
}

// A line that holds a grid on its own, or why it does not.
void takeGridLine(ItemQueue *queue, const TextLine *line)
{
    Piece cells = {};
    const Characters characters = charactersOf(line);
    const int bad = readLineGrid(line, &cells);
    if (bad >= 0)
        queueNotACell(queue, &characters, bad);
    else if (holdsGrids(cells.count))
        queuePiece(queue, &cells);
    else if (blanksNotCellsWidth(line) > 0)
        queueProblem(queue, {line->number, 1},
                     "found %d cell%s on this line; a grid on one line has 81 (162 with its solution), and a blank "
                     "is an open cell only in a line of exactly 81 characters: this one has %d",
                     cells.count, plural(cells.count), blanksNotCellsWidth(line));
    else
        queueProblem(queue, {line->number, 1}, "found %d cell%s on this line; a grid on one line has 81 (162 with its solution)",
                     cells.count, plural(cells.count));
}

// The cells of a block read in order: a grid, or a grid and its solution.
void endFreeBlock(Blocks *b, ItemQueue *queue)
{
    const Piece &f = b->free;
    if (holdsGrids(f.count))
        queuePiece(queue, &f);
    else if (b->freeFrom == b->freeTo && b->blanksWidth > 0)
        queueProblem(queue, {b->freeFrom, 1},
                     "found %d cell%s on this line; a grid has 81, and a blank is an open cell only in a line of "
                     "exactly 81 characters: this one has %d",
                     f.count, plural(f.count), b->blanksWidth);
    else if (b->freeFrom == b->freeTo)
        queueProblem(queue, {b->freeFrom, 1}, "found %d cell%s on this line; a grid has 81", f.count, plural(f.count));
    else
        queueProblem(queue, {b->freeFrom, 1}, "found %d cell%s in lines %ld to %ld; a grid has 81", f.count,
                     plural(f.count), b->freeFrom, b->freeTo);
}

// Adds a line's cells to a block read in order; refuses the block as soon as
// it holds more than a grid and its solution.
void addFree(Blocks *b, ItemQueue *queue, const Piece *cells, long line)
{
    if (b->free.count == 0)
        b->freeFrom = line;
    b->freeTo = line;
    for (int i = 0; i < cells->count; ++i) {
        const CellAt at = i <= PIECE_MAX ? cells->at[i] : CellAt{line, 1};
        if (b->free.count == PIECE_MAX) {
            queueProblem(queue, at, "more than 162 cells before a blank line; a grid has 81 (162 with its solution)");
            b->block = BLOCK_SKIP;
            return;
        }
        addCell(&b->free, cells->digits[i], at.line, at.column);
    }
}

void refuseNotACell(ItemQueue *queue, const TextLine *line, int bad)
{
    const Characters characters = charactersOf(line);
    queueNotACell(queue, &characters, bad);
}

void rowsToFree(Blocks *b, ItemQueue *queue)
{
    b->block = BLOCK_FREE;
    b->free.count = 0;
    b->blanksWidth = b->rowCount == 1 ? blanksNotCellsWidth(&b->rows[0]) : 0;
    for (int i = 0; i < b->rowCount && b->block == BLOCK_FREE; ++i) {
        Piece cells = {};
        const int bad = readCells(&b->rows[i], 0, b->rows[i].length, &cells);
        if (bad >= 0) {
            refuseNotACell(queue, &b->rows[i], bad);
            b->block = BLOCK_SKIP;
        } else {
            addFree(b, queue, &cells, b->rows[i].number);
        }
    }
    b->rowCount = 0;
}

void endBlock(Blocks *b, ItemQueue *queue)
{
    if (b->block == BLOCK_ROWS && b->rowCount > 0)
        rowsToFree(b, queue);
    if (b->block == BLOCK_FREE)
        endFreeBlock(b, queue);
    b->block = BLOCK_NONE;
    b->rowCount = 0;
}

// Nine rows of a table copied from a web page, one at least with its nine fields.
bool readTable(const TextLine *rows, Piece *grid)
{
    bool widthShown = false;
    for (int i = 0; i < 9; ++i) {
        const int fields = tableFields(&rows[i]);
        if (fields == 0 && rows[i].length > 0)
            return false;
        widthShown = widthShown || fields == 9;
    }
    if (!widthShown)
        return false;
    for (int i = 0; i < 9; ++i)
        readTableRow(&rows[i], grid);
    return true;
}

// The rows side by side: one grid, or a grid and its solution.
void joinRows(const Piece *cells, int grids, Piece *grid)
{
    for (int half = 0; half < grids; ++half)
        for (int i = 0; i < 9; ++i)
            for (int c = 0; c < 9; ++c)
                addCell(grid, cells[i].digits[half * 9 + c], cells[i].at[half * 9 + c].line,
                        cells[i].at[half * 9 + c].column);
}

// Nine lines of nine cells, eighteen (a grid and its solution side by
// side), a table, a drawing with fixed columns; or, when no line holds
// nine, cells read in order. A grid with a row of more or fewer cells, or
// with a character that is no cell, is refused: it is never shifted into
// another puzzle, and the nine lines after it make the next grid.
void takeNineRows(Blocks *b, ItemQueue *queue)
{
    Piece cells[9];
    bool nine = true, eighteen = true, anyNine = false;
    for (int i = 0; i < 9; ++i) {
        cells[i] = {};
        const int bad = readCells(&b->rows[i], 0, b->rows[i].length, &cells[i]);
        if (bad >= 0) {
            refuseNotACell(queue, &b->rows[i], bad);
            b->rowCount = 0;
            return;
        }
        nine = nine && cells[i].count == 9;
        eighteen = eighteen && cells[i].count == 18;
        anyNine = anyNine || cells[i].count == 9;
    }
    Piece grid = {};
    const TextLine *rows[9];
    for (int i = 0; i < 9; ++i)
        rows[i] = &b->rows[i];
    if (nine || eighteen) {
        joinRows(cells, eighteen ? 2 : 1, &grid);
    } else if (!readTable(b->rows, &grid) && !readFixedColumns(rows, &grid)) {
        if (!anyNine)
            return rowsToFree(b, queue);
        int i = 0;
        while (cells[i].count == 9)
            ++i;
        queueProblem(queue, {b->rows[i].number, 1}, "this line holds %d cell%s; each of a grid's nine lines holds 9",
                     cells[i].count, plural(cells[i].count));
        b->rowCount = 0;
        return;
    }
    queuePiece(queue, &grid);
    b->rowCount = 0;
}

// The first line of cells of a block says what the block is: a list of one
// grid a line when it holds one (or is as long as one, with a typo), else
// rows, a row with a typo among them.
BlockKind blockStartedBy(const TextLine *line, const LineFacts *facts)
{
    if (lineHoldsGrid(line))
        return BLOCK_LINES;
    Piece cells = {};
    const bool typo = readCells(line, 0, line->length, &cells) >= 0;
    return typo && facts->gridSized ? BLOCK_LINES : BLOCK_ROWS;
}

// A row is gathered as it is, a typo and all: its grid is refused once its
// nine rows are in.
void takeCells(Blocks *b, ItemQueue *queue, const TextLine *line, const LineFacts *facts)
{
    if (b->block == BLOCK_NONE)
        b->block = blockStartedBy(line, facts);
    if (b->block == BLOCK_LINES)
        return takeGridLine(queue, line);
    if (b->block == BLOCK_ROWS) {
        b->rows[b->rowCount++] = *line;
        if (b->rowCount == 9)
            takeNineRows(b, queue);
        return;
    }
    if (b->block != BLOCK_FREE)
        return;
    Piece cells;
    cells.count = 0;
    const int bad = readCells(line, 0, line->length, &cells);
    if (bad >= 0) {
        refuseNotACell(queue, line, bad);
        b->block = BLOCK_SKIP;
    } else {
        addFree(b, queue, &cells, line->number);
    }
}

}  // namespace

void startBlocks(Blocks *b)
{
    b->block = BLOCK_NONE;
    b->rowCount = 0;
    b->free.count = 0;
}

void takeBlockLine(Blocks *b, ItemQueue *queue, const TextLine *line, const LineFacts *facts)
{
    switch (facts->kind) {
    case LINE_TOO_LONG:
        refuseTooLong(queue, line);
        if (b->block != BLOCK_LINES)
            b->block = BLOCK_SKIP;
        break;
    case LINE_BLANK:
    case LINE_COMMENT:
    case LINE_HEADER:
        endBlock(b, queue);
        break;
    case LINE_CELLS:
        takeCells(b, queue, line, facts);
        break;
    case LINE_BORDER:
        break;
    }
}

void endBlocks(Blocks *b, ItemQueue *queue)
{
    endBlock(b, queue);
}

void takeListLine(ItemQueue *queue, const TextLine *line, const LineFacts *facts)
{
    if (facts->kind == LINE_TOO_LONG)
        refuseTooLong(queue, line);
    else if (facts->kind == LINE_CELLS)
        takeGridLine(queue, line);
}
