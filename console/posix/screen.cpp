/*
 * Keeps a model of the program's screen by parsing the bytes fed to it: printable text, CR, LF and
 * ESC [ sequences ending in H, J or m, with CAN dropping any open sequence. screenStart must run
 * first, and screenResize keeps the program's screen at least the minimum size and the window at
 * least one cell, blanking cells outside. screenRedraw turns the model back into bytes: erase,
 * each row's drawn cells with colour changes only where they differ, the pen, then the cursor
 * clamped into the window, gathered in an 8 KB buffer and handed to put.
 */
#include "screen.h"

#include "vt.h"

#include <string.h>

namespace {

enum { MAX_PARAMETERS = 8 };

enum ParseState { TEXT, ESCAPE, CONTROL_SEQUENCE };

// The arrays always have the maximum size; only the top-left columns by rows are in use, and the
// rest stay blank.
struct Screen {
    char text[SCREEN_MAX_ROWS][SCREEN_MAX_COLUMNS];
    unsigned char attribute[SCREEN_MAX_ROWS][SCREEN_MAX_COLUMNS];
    int columns, rows;              // the program's screen: the window's, and at least the minimum
    int windowColumns, windowRows;  // the terminal's
    int row, column;                // the cursor, 0-based
    int wrapPending;                // the last column was written: the next character wraps
    unsigned pen;                   // attribute of the text written next

    // The parse state lives between screenFeed calls, so a sequence split across two writes still
    // parses.
    ParseState state;
    int parameters[MAX_PARAMETERS];
    int parameterCount;
};

Screen screen;

int clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// Needs from <= to; memset keeps only the low byte of attribute.
void blankCells(int row, int from, int to, unsigned attribute)
{
    memset(&screen.text[row][from], ' ', (size_t)(to - from));
    memset(&screen.attribute[row][from], (int)attribute, (size_t)(to - from));
}

void blankAll(void)
{
    for (int row = 0; row < SCREEN_MAX_ROWS; ++row)
        blankCells(row, 0, SCREEN_MAX_COLUMNS, screen.pen);
}

// What a smaller screen no longer holds is gone, as on a terminal.
void blankOutside(int columns, int rows)
{
    // With columns 80 and rows 24, row 5 is blanked from column 80 on and row 30 entirely.
    for (int row = 0; row < SCREEN_MAX_ROWS; ++row)
        blankCells(row, row < rows ? columns : 0, SCREEN_MAX_COLUMNS, DEFAULT_ATTRIBUTE);
}

void carriageReturn(void)
{
    screen.column = 0;
    screen.wrapPending = 0;
}

// Rows are SCREEN_MAX_COLUMNS apart in one array, so a single memmove scrolls them all up one; the
// bottom row is blanked in the pen.
void lineFeed(void)
{
    carriageReturn();  // the terminal's output processing makes it CR LF
    if (screen.row + 1 < screen.rows) {
        ++screen.row;
        return;
    }
    const int last = screen.rows - 1;
    memmove(screen.text[0], screen.text[1], (size_t)last * SCREEN_MAX_COLUMNS);
    memmove(screen.attribute[0], screen.attribute[1], (size_t)last * SCREEN_MAX_COLUMNS);
    blankCells(last, 0, SCREEN_MAX_COLUMNS, screen.pen);
}

// Writing the last column leaves the cursor there with wrapPending set; the line feed comes only
// when another character follows, so a full line does not scroll by itself.
void putCharacter(char c)
{
    if (screen.wrapPending)
        lineFeed();
    screen.text[screen.row][screen.column] = c;
    screen.attribute[screen.row][screen.column] = (unsigned char)screen.pen;
    if (screen.column + 1 < screen.columns)
        ++screen.column;
    else
        screen.wrapPending = 1;
}

// Zero and a missing parameter both take the default, so ESC[H and ESC[0;0H are the same.
int parameter(int index, int absent)
{
    return index < screen.parameterCount && screen.parameters[index] > 0 ? screen.parameters[index] : absent;
}

void controlSequence(char final)
{
    switch (final) {
    case 'H':
        // From 1-based to 0-based, clamped: ESC[30;100H on 80 by 24 puts the cursor at row 23,
        // column 79.
        screen.row = clamp(parameter(0, 1) - 1, 0, screen.rows - 1);
        screen.column = clamp(parameter(1, 1) - 1, 0, screen.columns - 1);
        screen.wrapPending = 0;
        break;
    case 'J':
        // Only erase-all is modelled; other J forms leave the model unchanged.
        if (parameter(0, 0) == 2)
            blankAll();
        break;
    case 'm':
        screen.pen = vtAttributeOfColours(screen.parameters, screen.parameterCount, screen.pen);
        break;
    default:
        break;
    }
}

void escape(char c)
{
    screen.state = TEXT;
    // Any byte after ESC other than '[' ends the escape with no effect.
    if (c == '[') {
        screen.state = CONTROL_SEQUENCE;
        screen.parameterCount = 0;
        screen.parameters[0] = 0;
    }
}

void sequenceByte(char c)
{
    if (c >= '0' && c <= '9') {
        if (screen.parameterCount == 0)
            screen.parameterCount = 1;
        int &p = screen.parameters[screen.parameterCount - 1];
        // Digits past 100000 are skipped, so the value cannot overflow.
        p = p < 100000 ? p * 10 + (c - '0') : p;
    } else if (c == ';') {
        if (screen.parameterCount == 0)
            screen.parameterCount = 1;
        // Past MAX_PARAMETERS a separator is dropped and later digits add to the last parameter.
        if (screen.parameterCount < MAX_PARAMETERS)
            screen.parameters[screen.parameterCount++] = 0;
    } else if (c >= 0x40 && c <= 0x7e) {
        controlSequence(c);
        screen.state = TEXT;
    }
}

void textByte(char c)
{
    // Other control bytes, such as tab, backspace or bell, leave the model unchanged.
    if (c >= 0x20 && c < 0x7f)
        putCharacter(c);
    else if (c == '\n')
        lineFeed();
    else if (c == '\r')
        carriageReturn();
    else if (c == 0x1b)
        screen.state = ESCAPE;
}

}  // namespace

// The cursor is reset before the resize, so its clamping starts from 0.
void screenStart(int columns, int rows)
{
    screen.pen = DEFAULT_ATTRIBUTE;
    screen.state = TEXT;
    screen.row = screen.column = screen.wrapPending = 0;
    screenResize(columns, rows);
    blankAll();
}

void screenResize(int columns, int rows)
{
    // At least one cell, so the redraw's clamps to windowColumns - 1 and windowRows - 1 never go
    // negative.
    screen.windowColumns = clamp(columns, 1, SCREEN_MAX_COLUMNS);
    screen.windowRows = clamp(rows, 1, SCREEN_MAX_ROWS);
    screen.columns = clamp(columns, SCREEN_MIN_COLUMNS, SCREEN_MAX_COLUMNS);
    screen.rows = clamp(rows, SCREEN_MIN_ROWS, SCREEN_MAX_ROWS);
    blankOutside(screen.columns, screen.rows);
    screen.row = clamp(screen.row, 0, screen.rows - 1);
    screen.column = clamp(screen.column, 0, screen.columns - 1);
}

int screenLargerThanWindow(void)
{
    return screen.columns > screen.windowColumns || screen.rows > screen.windowRows;
}

void screenFeed(const char *bytes, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c == 0x18) {  // CAN: whatever sequence was open is dropped
            screen.state = TEXT;
            continue;
        }
        switch (screen.state) {
        case TEXT:
            textByte(c);
            break;
        case ESCAPE:
            escape(c);
            break;
        case CONTROL_SEQUENCE:
            sequenceByte(c);
            break;
        }
    }
}

int screenCursorColumn(void)
{
    // A full line reports columns, one past the last, so it does not read as column 0.
    return screen.wrapPending ? screen.columns : screen.column;
}

namespace {

struct Output {
    char bytes[8192];
    size_t length;
    void (*put)(const char *, size_t);
};

void emit(Output *out, const char *bytes, size_t length)
{
    // Each piece is at most a few bytes, so after handing out what is held it always fits.
    if (out->length + length > sizeof out->bytes) {
        out->put(out->bytes, out->length);
        out->length = 0;
    }
    memcpy(out->bytes + out->length, bytes, length);
    out->length += length;
}

void emitColours(Output *out, unsigned attribute)
{
    char sequence[VT_SEQUENCE_MAX];
    emit(out, sequence, (size_t)vtColours(sequence, attribute));
}

void emitCursorTo(Output *out, int column, int row)
{
    char sequence[VT_SEQUENCE_MAX];
    emit(out, sequence, (size_t)vtCursorTo(sequence, column + 1, row + 1));
}

// Blank cells in the default colours need no drawing after the erase.
// Drawn cells of a row, up to the last that is not a blank in the default
// colours, and no further than the window shows.
int rowLength(int row)
{
    int length = screen.columns < screen.windowColumns ? screen.columns : screen.windowColumns;
    while (length > 0 && screen.text[row][length - 1] == ' ' &&
           vtSameColours(screen.attribute[row][length - 1], DEFAULT_ATTRIBUTE))
        --length;
    return length;
}

}  // namespace

void screenRedraw(void (*put)(const char *bytes, size_t length))
{
    Output out;
    out.length = 0;
    out.put = put;
    const char blank[] = VT_DEFAULT_COLOURS VT_ERASE_SCREEN;
    emit(&out, blank, sizeof blank - 1);
    // The erase sets the default colours, so that is what the terminal holds at first.
    unsigned drawn = DEFAULT_ATTRIBUTE;
    const int rows = screen.rows < screen.windowRows ? screen.rows : screen.windowRows;
    for (int row = 0; row < rows; ++row) {
        const int length = rowLength(row);
        // Rows with nothing to draw get no cursor move.
        if (length > 0)
            emitCursorTo(&out, 0, row);
        for (int column = 0; column < length; ++column) {
            const unsigned attribute = screen.attribute[row][column];
            if (!vtSameColours(attribute, drawn)) {
                emitColours(&out, attribute);
                drawn = attribute;
            }
            emit(&out, &screen.text[row][column], 1);
        }
    }
    // The terminal ends in the pen, so text written after the redraw has the model's colours.
    if (!vtSameColours(screen.pen, drawn))
        emitColours(&out, screen.pen);
    // In a smaller window a cursor beyond its edge is placed on the edge.
    emitCursorTo(&out, clamp(screen.column, 0, screen.windowColumns - 1), clamp(screen.row, 0, screen.windowRows - 1));
    put(out.bytes, out.length);
}
