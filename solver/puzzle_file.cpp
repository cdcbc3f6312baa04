#include "puzzle_file.h"

#include "board.h"

namespace {

// The file, read a character at a time, with the position of the next one.
struct Reader {
    FILE *in;
    FilePosition next;
    long previousColumn;  // of the character before a line break, for ungetc
    LoadObserver observer;
    void *context;
};

int isBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int isDigit(int c)
{
    return c >= '0' && c <= '9';
}

int take(Reader *r)
{
    const int c = getc(r->in);
    if (c == '\n') {
        r->previousColumn = r->next.column;
        ++r->next.line;
        r->next.column = 1;
    } else if (c != EOF) {
        ++r->next.column;
    }
    return c;
}

void giveBack(Reader *r, int c)
{
    if (c == EOF)
        return;
    ungetc(c, r->in);
    if (c == '\n') {
        --r->next.line;
        r->next.column = r->previousColumn;
    } else {
        --r->next.column;
    }
}

int peek(Reader *r)
{
    const int c = take(r);
    giveBack(r, c);
    return c;
}

void tell(Reader *r, const LoadEvent &event)
{
    if (r->observer != nullptr)
        r->observer(r->context, &event);
}

void tellUnreadable(Reader *r, FilePosition at, int given, const char *expected, int found)
{
    LoadEvent event = {};
    event.kind = LOAD_UNREADABLE;
    event.at = at;
    event.given = given;
    event.expected = expected;
    event.found = found;
    tell(r, event);
}

void skipBlanks(Reader *r)
{
    int c;
    do
        c = take(r);
    while (isBlank(c));
    giveBack(r, c);
}

// Reads one decimal integer as "%d" does (leading whitespace, an optional
// sign, digits) but refuses one outside int instead of overflowing, and stops
// reading as soon as it knows.
int readInt(Reader *r, int given, const char *what, int *value)
{
    skipBlanks(r);
    const FilePosition start = r->next;
    int c = take(r);
    const int negative = c == '-';
    if (c == '+' || c == '-')
        c = take(r);
    if (!isDigit(c)) {
        giveBack(r, c);
        tellUnreadable(r, start, given, what, c);
        return 0;
    }
    const long long limit = 2147483648LL;  // magnitude of INT_MIN
    const long long largest = negative ? limit : limit - 1;
    long long magnitude = 0;
    for (; isDigit(c); c = take(r)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > largest) {
            tellUnreadable(r, start, given, "a number within the range of int", c);
            return 0;  // the verdict is known: read no further
        }
    }
    giveBack(r, c);
    *value = (int)(negative ? -magnitude : magnitude);
    return 1;
}

// The comma follows its number directly, as in "%d,%d,%d".
int readComma(Reader *r, int given, const char *what)
{
    const FilePosition at = r->next;
    const int c = take(r);
    if (c == ',')
        return 1;
    giveBack(r, c);
    tellUnreadable(r, at, given, what, c);
    return 0;
}

int readTriple(Reader *r, int given, int *row, int *column, int *value)
{
    return readInt(r, given, "a number: the row", row) && readComma(r, given, "',' right after the row") &&
           readInt(r, given, "a number: the column", column) &&
           readComma(r, given, "',' right after the column") && readInt(r, given, "a number: the value", value);
}

}  // namespace

int loadGivensObserved(FILE *in, int board[][9], LoadObserver observer, void *context)
{
    Reader r = {in, {1, 1}, 1, observer, context};
    int givenCount;
    skipBlanks(&r);
    LoadEvent counted = {};
    counted.at = r.next;
    if (!readInt(&r, -1, "a number: how many givens follow", &givenCount))
        return 0;
    counted.kind = LOAD_COUNT;
    counted.value = givenCount;
    tell(&r, counted);
    int invalidConfig = 0;
    for (int i = 0; i < givenCount; ++i) {
        skipBlanks(&r);
        LoadEvent event = {};
        event.at = r.next;
        event.given = i;
        if (!readTriple(&r, i, &event.row, &event.column, &event.value))
            return 0;  // nothing more can be read: the verdict is known
        if (isValid(board, event.row, event.column, event.value)) {
            event.kind = LOAD_PLACED;
            event.previous = board[event.row][event.column];
            board[event.row][event.column] = event.value;
        } else {
            event.kind = LOAD_REFUSED;
            invalidConfig = 1;  // read on to the last triple all the same
        }
        tell(&r, event);
    }
    if (observer != nullptr) {
        skipBlanks(&r);
        LoadEvent end = {};
        end.kind = LOAD_END;
        end.at = r.next;
        end.found = peek(&r);
        tell(&r, end);
    }
    return !invalidConfig;
}

int loadGivens(FILE *in, int board[][9])
{
    return loadGivensObserved(in, board, nullptr, nullptr);
}

int listOpenCells(const int board[][9], int openCells[81])
{
    int openCount = 0;
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            if (board[row][column] == 0)
                openCells[openCount++] = row * 9 + column;
    return openCount;
}
