#include "puzzle_file.h"

#include <string.h>

const char puzzleFileName[] = "data4_6.txt";

namespace {

// Where the next character stands, and whether the last one taken was a CR
// (so that the LF of a CR LF starts no second line).
struct Place {
    FilePosition next;
    int afterCarriageReturn;
};

// The file, read a character at a time. At most one character is ever given
// back, so the place before the last take is all that giving back needs.
struct Reader {
    FILE *in;
    Place place;
    Place beforeLast;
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

void advance(Place *place, int c)
{
    if (c == EOF)
        return;
    const int breaksLine = c == '\r' || (c == '\n' && !place->afterCarriageReturn);
    if (breaksLine) {
        ++place->next.line;
        place->next.column = 1;
    } else if (c != '\n') {
        ++place->next.column;
    }
    place->afterCarriageReturn = c == '\r';
}

int take(Reader *r)
{
    const int c = getc(r->in);
    r->beforeLast = r->place;
    advance(&r->place, c);
    return c;
}

void giveBack(Reader *r, int c)
{
    if (c == EOF)
        return;
    ungetc(c, r->in);
    r->place = r->beforeLast;
}

void tell(Reader *r, const LoadEvent &event)
{
    if (r->observer != nullptr)
        r->observer(r->context, &event);
}

void tellUnreadable(Reader *r, FilePosition at, int given, const char *expected, int found, const char *foundText)
{
    LoadEvent event = {};
    event.kind = LOAD_UNREADABLE;
    event.at = at;
    event.given = given;
    event.expected = expected;
    event.found = found;
    // Not strncpy: with its bound past a short source's end, GCC 12 at -O3
    // with LTO dropped the stores that had filled that source.
    snprintf(event.foundText, sizeof event.foundText, "%s", foundText);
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

// A number outside int, named for an observer as written: the digits read so
// far, then the rest of them up to what a message can hold.
enum { WRITTEN_MAX = FOUND_TEXT_MAX - 4 };  // room for "..." and the end

void tellOutsideInt(Reader *r, FilePosition start, int given, const char *written, size_t length)
{
    char text[FOUND_TEXT_MAX];
    memcpy(text, written, length);
    int c = take(r);
    for (; isDigit(c) && length < WRITTEN_MAX; c = take(r))
        text[length++] = (char)c;
    giveBack(r, c);
    if (isDigit(c)) {
        memcpy(text + length, "...", 3);
        length += 3;
    }
    text[length] = '\0';
    tellUnreadable(r, start, given, "a number within the range of int", c, text);
}

// Reads one decimal integer as "%d" does (leading whitespace, an optional
// sign, digits) but refuses one outside int instead of overflowing. Without
// an observer it stops reading as soon as it knows.
int readInt(Reader *r, int given, const char *what, int *value)
{
    skipBlanks(r);
    const FilePosition start = r->place.next;
    char written[FOUND_TEXT_MAX];  // the sign and the first digits, for a message
    size_t length = 0;
    int c = take(r);
    const int sign = c == '+' || c == '-' ? c : 0;
    if (sign != 0) {
        written[length++] = (char)c;
        c = take(r);
    }
    if (!isDigit(c)) {
        giveBack(r, c);
        const char signAlone[] = {'\'', (char)sign, '\'', '\0'};
        tellUnreadable(r, start, given, what, sign != 0 ? sign : c, sign != 0 ? signAlone : "");
        return 0;
    }
    const long long limit = 2147483648LL;  // magnitude of INT_MIN
    const long long largest = sign == '-' ? limit : limit - 1;
    long long magnitude = 0;
    for (; isDigit(c); c = take(r)) {
        magnitude = magnitude * 10 + (c - '0');
        if (length < WRITTEN_MAX)
            written[length++] = (char)c;
        if (magnitude > largest) {
            if (r->observer != nullptr)
                tellOutsideInt(r, start, given, written, length);
            return 0;  // the verdict is known
        }
    }
    giveBack(r, c);
    *value = (int)(sign == '-' ? -magnitude : magnitude);
    return 1;
}

// The comma follows its number directly, as in "%d,%d,%d".
int readComma(Reader *r, int given, const char *what)
{
    const FilePosition at = r->place.next;
    const int c = take(r);
    if (c == ',')
        return 1;
    giveBack(r, c);
    tellUnreadable(r, at, given, what, c, "");
    return 0;
}

int readTriple(Reader *r, int given, int *row, int *column, int *value)
{
    return readInt(r, given, "a number: the row", row) && readComma(r, given, "',' right after the row") &&
           readInt(r, given, "a number: the column", column) &&
           readComma(r, given, "',' right after the column") && readInt(r, given, "a number: the value", value);
}

void tellEnd(Reader *r, LookPast lookPast)
{
    LoadEvent end = {};
    end.kind = LOAD_END;
    end.found = EOF;
    if (lookPast == LOOK_PAST_BLANKS) {
        int c = take(r);
        for (long skipped = 0; isBlank(c) && skipped < LOOK_PAST_MAX; ++skipped)
            c = take(r);
        giveBack(r, c);
        end.found = c;
    }
    end.at = r->place.next;
    tell(r, end);
}

}  // namespace

int loadGivensObserved(FILE *in, int board[][9], LookPast lookPast, LoadObserver observer, void *context)
{
    Reader r = {in, {{1, 1}, 0}, {{1, 1}, 0}, observer, context};
    int givenCount;
    skipBlanks(&r);
    LoadEvent counted = {};
    counted.at = r.place.next;
    if (!readInt(&r, -1, "a number: how many givens follow", &givenCount))
        return 0;
    counted.kind = LOAD_COUNT;
    counted.value = givenCount;
    tell(&r, counted);
    int invalidConfig = 0;
    for (int i = 0; i < givenCount; ++i) {
        skipBlanks(&r);
        LoadEvent event = {};
        event.at = r.place.next;
        event.given = i;
        if (!readTriple(&r, i, &event.row, &event.column, &event.value))
            return 0;  // nothing more can be read: the verdict is known
        if (isValid(board, event.row, event.column, event.value)) {
            event.kind = LOAD_PLACED;
            event.previous = board[event.row][event.column];
            board[event.row][event.column] = event.value;
        } else {
            event.kind = LOAD_REFUSED;
            if (observer != nullptr)
                event.conflict = findConflict(board, event.row, event.column, event.value);
            invalidConfig = 1;  // read on to the last triple all the same
        }
        tell(&r, event);
    }
    if (observer != nullptr)
        tellEnd(&r, lookPast);
    return !invalidConfig;
}

int loadGivens(FILE *in, int board[][9])
{
    return loadGivensObserved(in, board, LOOK_PAST_NOTHING, nullptr, nullptr);
}

int writeGivens(FILE *out, const int board[][9])
{
    int givens = 0;
    for (int cell = 0; cell < 81; ++cell)
        givens += board[cell / 9][cell % 9] != 0;
    fprintf(out, "%d\n", givens);
    for (int cell = 0; cell < 81; ++cell)
        if (board[cell / 9][cell % 9] != 0)
            fprintf(out, "%d,%d,%d\n", cell / 9, cell % 9, board[cell / 9][cell % 9]);
    return !ferror(out);
}
