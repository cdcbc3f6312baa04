/*
 * Turns the lines of a CSV file past its header row into queued items: each line goes into the
 * CsvRecord in order, and once a record ends, its puzzle column becomes a piece of one grid or
 * two, or a problem placed where it arose. endCsvFile is called once, after the last line.
 */
#include "csv_records.h"

#include "messages.h"

namespace {

void refuseTooLong(ItemQueue *queue, const TextLine *line)
{
    queueProblem(queue, {line->number, LINE_MAX_CHARACTERS + 1},
                 "a line of more than %d characters; no grid is written so", (int)LINE_MAX_CHARACTERS);
}

void takePuzzleField(const CsvRecord *record, ItemQueue *queue)
{
    const CsvField &field = record->puzzle;
    // An empty puzzle field has no placed characters, so a problem about it points at column 1 of
    // the record's first line.
    const CellAt start = field.length > 0 ? field.at[0] : CellAt{record->firstLine, 1};
    if (field.overflow) {
        queueProblem(queue, start, "the puzzle column holds more than %d characters; a grid has 81", (int)FIELD_MAX);
        return;
    }
    // The field's own positions go with its characters, since a quoted field may run over lines;
    // placeOf then reads them in place of line and index.
    const Characters characters = {field.text, field.at, record->firstLine};
    Piece cells = {};
    const int bad = readCellsOf(&characters, 0, field.length, &cells);
    if (bad >= 0)
        queueNotACell(queue, &characters, bad);
    else if (!holdsGrids(cells.count))
        queueProblem(queue, start, "the puzzle column holds %d cell%s; a grid has 81", cells.count, plural(cells.count));
    else
        queuePiece(queue, &cells);
}

void takeRecord(const CsvRecord *record, ItemQueue *queue)
{
    const int fields = csvFieldCount(record);
    if (fields <= record->column)
        queueProblem(queue, {record->firstLine, 1}, "this row has %d field%s; the puzzle column is field %d", fields,
                     plural(fields), record->column + 1);
    else
        takePuzzleField(record, queue);
}

}  // namespace

void takeCsvFileLine(CsvRecord *record, ItemQueue *queue, const TextLine *line, const LineFacts *facts)
{
    if (facts->kind == LINE_TOO_LONG) {
        refuseTooLong(queue, line);
        record->open = 0;  // what the rest of the line held is not known
        return;
    }
    // Blank and comment lines are passed over only between records; inside an open quoted field
    // they belong to the field.
    if (!record->open && (facts->kind == LINE_BLANK || facts->kind == LINE_COMMENT))
        return;
    if (takeCsvLine(record, line))
        takeRecord(record, queue);
}

void endCsvFile(CsvRecord *record, ItemQueue *queue)
{
    if (!record->open)
        return;
    queueProblem(queue, record->quoteAt, "the quote that opens this field is not closed before the end of the text");
    record->open = 0;
}
