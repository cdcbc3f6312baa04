#ifndef COMPANION_CSV_RECORDS_H
#define COMPANION_CSV_RECORDS_H

// The records of a CSV file past its header row, each accepted or refused
// on its own: its puzzle column must hold a grid. Blank lines and lines
// starting with # between records are passed over.

#include "csv.h"
#include "grid_items.h"
#include "line_class.h"

void takeCsvFileLine(CsvRecord *record, ItemQueue *queue, const TextLine *line, const LineFacts *facts);

// The end of the text: a record whose quotes were never closed is refused.
void endCsvFile(CsvRecord *record, ItemQueue *queue);

#endif
