#ifndef COMPANION_CSV_H
#define COMPANION_CSV_H

// Comma-separated values as RFC 4180 writes them, with ';' or a tab in place
// of ',' where the header row has them: a field in double quotes may hold
// the separator, line breaks and doubled quotes ("" for "), so a record may
// go on over several lines. The puzzle column is named in the header row,
// by one of the names puzzles go by or by --column NAME.

#include "grid_line.h"
#include "text_input.h"

// The names a puzzle column goes by, as a message lists them: "puzzle,
// puzzles, quiz, ...".
const char *puzzleColumnNames(void);

// The column of puzzles in a header row: 1 with the separator and the
// column (from 0), when one field is `wanted` (any case) or, when wanted is
// nullptr, one of the names above.
int findPuzzleColumn(const TextLine *header, const char *wanted, int *separator, int *column);

// A header row of two fields or more, words all of them: what a CSV file
// whose puzzle column has another name starts with. Its separator and how
// many fields it has.
int looksLikeHeader(const TextLine *line, int *separator, int *fields);

// A row with that many fields, one of them a grid: a record under such a header.
int holdsGridField(const TextLine *line, int separator, int fields);

enum { FIELD_MAX = LINE_MAX_CHARACTERS };

// The puzzle column's characters, with where each stands.
struct CsvField {
    int length;
    int overflow;  // more than FIELD_MAX characters
    int quoted;
    int text[FIELD_MAX];
    CellAt at[FIELD_MAX];
};

enum CsvFieldState {
    CSV_START,   // nothing but blanks yet
    CSV_PLAIN,   // a field without quotes
    CSV_QUOTED,  // inside quotes
    CSV_QUOTE,   // a quote inside quotes: a doubled one, or the end of them
    CSV_CLOSED,  // after the closing quote
};

// A record read a line at a time.
struct CsvRecord {
    int separator, column;
    int open;             // a record has begun and goes on at the next line
    CsvFieldState state;  // of the field being read
    CellAt quoteAt;       // where the quoted field being read began
    int field;            // the field being read, from 0
    long firstLine;
    CsvField puzzle;
};

void startCsvRecords(CsvRecord *record, int separator, int column);

// Takes a line into the record; 1 when the record ends with it, 0 when a
// quoted field goes on past it.
int takeCsvLine(CsvRecord *record, const TextLine *line);

// How many fields the ended record has, and the puzzle column's characters
// in record->puzzle (blanks around an unquoted field left out).
int csvFieldCount(const CsvRecord *record);

// A value as a CSV field: as it is, or in double quotes, its quotes
// doubled, when it holds the separator, a quote or a line break. Returns
// the length it has, which may be more than room - 1 (then it is cut).
int csvField(const char *value, char *out, int room);

#endif
