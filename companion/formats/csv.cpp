/*
 * Finds the column that holds puzzles in a delimited text and reads that column out of each
 * record, keeping where each of its characters stood. Header tests split a line by comma,
 * semicolon and tab in turn and take the first separator that fits. takeCsvLine feeds each
 * character of a line through a small state machine kept in CsvRecord, appending only the chosen
 * column's characters; a quoted field may span lines, so a record is complete only when a line
 * ends outside quotes. startCsvRecords must come first. csvField writes a value back with quotes
 * when it needs them.
 */
#include "csv.h"

#include <string.h>

namespace {

// Compared against header fields after those are lowered, so these must stay lowercase.
const char *const puzzleNames[] = {"puzzle", "puzzles", "quiz",     "quizzes",   "grid",    "grids",
                                   "sudoku", "sudokus", "question", "questions", "problem", "problems",
                                   "board",  "boards",  "unsolved", "givens"};
// Tried in this order; the first that fits wins.
const int separators[] = {',', ';', '\t'};

enum { FIELDS_MAX = 64 };

struct Span {
    int from, to;  // the field's text, without its quotes and the blanks around it
};

bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}

// The fields of one line, quotes kept together; returns how many (at most
// FIELDS_MAX are kept).
int splitFields(const TextLine *line, int separator, Span *spans)
{
    // The loop runs one past the end with a separator in place of a character, so the last field
    // is closed like the others.
    int count = 0, start = 0;
    bool quoted = false;
    for (int i = 0; i <= line->length; ++i) {
        const int c = i < line->length ? line->characters[i] : separator;
        // A separator inside quotes does not split: 'a,"b,c"' gives two fields, a and b,c.
        if (c == '"')
            quoted = !quoted;
        if (c != separator || (quoted && i < line->length))
            continue;
        int a = start, b = i;
        // Blanks and quotes are trimmed from both ends of each span.
        while (a < b && (isBlank(line->characters[a]) || line->characters[a] == '"'))
            ++a;
        while (b > a && (isBlank(line->characters[b - 1]) || line->characters[b - 1] == '"'))
            --b;
        // count keeps growing past FIELDS_MAX, so callers can tell a line that has too many
        // fields.
        if (count < FIELDS_MAX)
            spans[count] = {a, b};
        ++count;
        start = i + 1;
    }
    return count;
}

bool sameName(const TextLine *line, Span span, const char *name)
{
    if ((size_t)(span.to - span.from) != strlen(name))
        return false;
    for (int i = span.from; i < span.to; ++i) {
        int c = line->characters[i];
        // Only the line's character is lowered; name is compared as it stands.
        c = c >= 'A' && c <= 'Z' ? c + 'a' - 'A' : c;
        if (c != name[i - span.from])
            return false;
    }
    return true;
}

bool namesPuzzles(const TextLine *line, Span span, const char *wanted)
{
    if (wanted != nullptr) {
        // The asked-for name is lowered into a buffer, cut to FIELD_MAX - 1 characters.
        char lower[FIELD_MAX];
        size_t i = 0;
        for (; wanted[i] != '\0' && i + 1 < sizeof lower; ++i)
            lower[i] = (char)(wanted[i] >= 'A' && wanted[i] <= 'Z' ? wanted[i] + 'a' - 'A' : wanted[i]);
        lower[i] = '\0';
        return sameName(line, span, lower);
    }
    for (const char *name : puzzleNames)
        if (sameName(line, span, name))
            return true;
    return false;
}

bool isWordField(const TextLine *line, Span span)
{
    int letters = 0, cells = 0;
    for (int i = span.from; i < span.to; ++i) {
        letters += isWordLetter(line->characters[i]);
        cells += isCell(line->characters[i]);
    }
    // A word field has at least one letter and no more cell characters than letters.
    return letters > 0 && letters >= cells;
}

void append(CsvField *field, int c, CellAt at)
{
    // Characters past FIELD_MAX are dropped and the field is marked as overflowing.
    if (field->length == FIELD_MAX) {
        field->overflow = 1;
        return;
    }
    field->text[field->length] = c;
    field->at[field->length++] = at;
}

void endField(CsvRecord *r)
{
    CsvField &f = r->puzzle;
    // Only the puzzle column is finished here: the state tells whether it was quoted, and an
    // unquoted field loses its trailing blanks.
    if (r->field == r->column) {
        f.quoted = r->state == CSV_QUOTE || r->state == CSV_CLOSED;
        while (!f.quoted && f.length > 0 && isBlank(f.text[f.length - 1]) && f.text[f.length - 1] != r->separator)
            --f.length;
    }
    ++r->field;
    r->state = CSV_START;
}

// One character of the record, in the field being read.
void takeCharacter(CsvRecord *r, int c, CellAt at)
{
    // Every field moves through the states, but only the puzzle column's characters are stored.
    const bool ours = r->field == r->column;
    switch (r->state) {
    case CSV_START:
        if (c == '"') {
            r->state = CSV_QUOTED;
            r->quoteAt = at;
            return;
        }
        if (c == r->separator)
            return endField(r);
        if (isBlank(c))
            return;
        r->state = CSV_PLAIN;
        break;
    case CSV_PLAIN:
        if (c == r->separator)
            return endField(r);
        break;
    case CSV_QUOTED:
        if (c == '"') {
            r->state = CSV_QUOTE;
            return;
        }
        break;
    // After a quote inside quotes, a second quote stores one quote; anything else closes the field
    // and is handled again as CSV_CLOSED.
    case CSV_QUOTE:
        if (c == '"') {  // a doubled quote stands for one
            r->state = CSV_QUOTED;
            break;
        }
        r->state = CSV_CLOSED;
        return takeCharacter(r, c, at);
    // After the closing quote, blanks are skipped and other characters are stored, so '"12" x'
    // reads as 12x.
    case CSV_CLOSED:
        if (c == r->separator)
            return endField(r);
        if (isBlank(c))
            return;
        break;
    }
    if (ours)
        append(&r->puzzle, c, at);
}

}  // namespace

const char *puzzleColumnNames(void)
{
    // Built on the first call and kept; the names joined by ", " fit in 256 bytes.
    static char list[256];
    if (list[0] == '\0')
        for (const char *name : puzzleNames) {
            if (list[0] != '\0')
                strcat(list, ", ");
            strcat(list, name);
        }
    return list;
}

int findPuzzleColumn(const TextLine *header, const char *wanted, int *separator, int *column)
{
    Span spans[FIELDS_MAX];
    for (const int s : separators) {
        const int count = splitFields(header, s, spans);
        // A header needs more than one field; only the first FIELDS_MAX fields are looked at.
        for (int i = 0; i < count && i < FIELDS_MAX && count > 1; ++i)
            if (namesPuzzles(header, spans[i], wanted)) {
                *separator = s;
                *column = i;
                return 1;
            }
    }
    return 0;
}

int looksLikeHeader(const TextLine *line, int *separator, int *fields)
{
    Span spans[FIELDS_MAX];
    for (const int s : separators) {
        const int count = splitFields(line, s, spans);
        int words = 0;
        bool others = false;
        for (int i = 0; i < count && i < FIELDS_MAX; ++i) {
            words += isWordField(line, spans[i]);
            others = others || (spans[i].to > spans[i].from && !isWordField(line, spans[i]));
        }
        // At least two word fields, and no field that is neither empty nor a word.
        if (count > 1 && count <= FIELDS_MAX && words >= 2 && !others) {
            *separator = s;
            *fields = count;
            return 1;
        }
    }
    return 0;
}

int holdsGridField(const TextLine *line, int separator, int fields)
{
    Span spans[FIELDS_MAX];
    // The line must split into as many fields as the header.
    if (splitFields(line, separator, spans) != fields)
        return 0;
    for (int i = 0; i < fields; ++i) {
        Piece cells = {};
        // readCells is negative when every character is a cell; the field must then hold a whole
        // grid or a grid and its solution.
        if (readCells(line, spans[i].from, spans[i].to, &cells) < 0 && holdsGrids(cells.count))
            return 1;
    }
    return 0;
}

void startCsvRecords(CsvRecord *record, int separator, int column)
{
    memset(record, 0, sizeof *record);
    record->separator = separator;
    record->column = column;
}

int takeCsvLine(CsvRecord *r, const TextLine *line)
{
    // A record starts with the first line after the last one ended.
    if (!r->open) {
        r->open = 1;
        r->field = 0;
        r->state = CSV_START;
        r->firstLine = line->number;
        r->puzzle.length = r->puzzle.overflow = r->puzzle.quoted = 0;
    }
    for (int i = 0; i < line->length; ++i)
        takeCharacter(r, line->characters[i], {line->number, i + 1});
    // Ending inside quotes, the line break belongs to the field; 0 says the record goes on with
    // the next line.
    if (r->state == CSV_QUOTED) {  // the line break is the field's
        if (r->field == r->column)
            append(&r->puzzle, '\n', {line->number, line->length + 1});
        return 0;
    }
    // A quote at the very end of the line closes the field.
    if (r->state == CSV_QUOTE)
        r->state = CSV_CLOSED;
    endField(r);
    r->open = 0;
    // 1 says the record is complete and csvFieldCount gives its field count.
    return 1;
}

int csvFieldCount(const CsvRecord *record)
{
    return record->field;
}

int csvField(const char *value, char *out, int room)
{
    // Quoted when the value holds a separator, a quote or a line break.
    const bool quote = strpbrk(value, ",;\t\"\r\n") != nullptr;
    int length = 0;
    const auto put = [&](char c) {
        // Characters are written only while room lasts, but all are counted, so a result of room
        // or more means the text was cut; a"b becomes "a""b", length 6.
        if (length + 1 < room)
            out[length] = c;
        ++length;
    };
    if (quote)
        put('"');
    for (const char *c = value; *c != '\0'; ++c) {
        if (*c == '"')
            put('"');
        put(*c);
    }
    if (quote)
        put('"');
    // The terminator goes after the text, or in the last byte when the text was cut.
    if (room > 0)
        out[length < room ? length : room - 1] = '\0';
    return length;
}
