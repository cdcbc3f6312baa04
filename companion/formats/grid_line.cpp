#include "grid_line.h"

#include <string.h>

const char openCellCharacters[] = "0._*xX";

int isOpenCellCharacter(long c)
{
    return c > 0 && c < 0x80 && strchr(openCellCharacters, (int)c) != nullptr;
}

const char *openCellList(void)
{
    static char list[2 * sizeof openCellCharacters];
    if (list[0] == '\0')
        for (size_t i = 0; openCellCharacters[i] != '\0'; ++i) {
            list[2 * i] = openCellCharacters[i];
            list[2 * i + 1] = openCellCharacters[i + 1] != '\0' ? ' ' : '\0';
        }
    return list;
}

namespace {

bool isVerticalBar(int c)
{
    return c == '|' || c == 0x2502 || c == 0x2503 || c == 0x2551;  // | │ ┃ ║
}

// The first letter of a word: a header's, not a cell's (x and X are open cells).
bool startsWord(int c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return !isOpenCellCharacter(c);
    return c >= 0xc0 && kindOf(c) == CHAR_OTHER && !isByteNotText(c) && c != 0xfffd;
}

int firstVisible(const TextLine *line)
{
    for (int i = 0; i < line->length; ++i) {
        const CharKind k = kindOf(line->characters[i]);
        if (k != CHAR_SPACE && !(k == CHAR_BLANK && line->characters[i] != '-'))
            return i;
    }
    return -1;
}

int lastCellIndex(const TextLine *row)
{
    for (int i = row->length - 1; i >= 0; --i) {
        const CharKind k = kindOf(row->characters[i]);
        if (k == CHAR_GIVEN || k == CHAR_OPEN)
            return i;
    }
    return -1;
}

int gcd(int a, int b)
{
    while (b != 0) {
        const int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Nine evenly spaced columns through the cells seen (for a drawing without
// bars whose whole column is blank). Returns how many columns it found.
int columnsFromSpacing(const int *seen, int seenCount, int *columns)
{
    if (seenCount < 2)
        return 0;
    int step = 0;
    for (int i = 1; i < seenCount; ++i)
        step = gcd(seen[i] - seen[i - 1], step);
    if ((seen[seenCount - 1] - seen[0]) / step + 1 != 9)
        return 0;
    for (int i = 0; i < 9; ++i)
        columns[i] = seen[0] + i * step;
    return 9;
}

struct Segment {
    int start, end;  // characters start..end-1 lie between two bars
    bool between;    // bounded by bars on both sides
};

// The columns of a drawing with bars whose whole column is blank somewhere:
// segments between the same bars as wide as one another hold their cells at
// the same offsets. Returns how many columns it found (more than 9: not fixed).
int columnsFromBars(const bool *isCell, const bool *isBar, int width, int *columns)
{
    Segment segments[LINE_MAX_CHARACTERS / 2 + 2];
    int segmentCount = 0;
    int start = 0;
    for (int i = 0; i <= width; ++i) {
        if (i < width && !isBar[i])
            continue;
        if (i > start)
            segments[segmentCount++] = {start, i, start > 0 && isBar[start - 1] && i < width};
        start = i + 1;
    }
    int found = 0;
    for (int s = 0; s < segmentCount; ++s) {
        const Segment &own = segments[s];
        for (int offset = 0; offset < own.end - own.start; ++offset) {
            bool used = isCell[own.start + offset];
            for (int t = 0; t < segmentCount && !used && own.between; ++t) {
                const Segment &other = segments[t];
                used = other.between && other.end - other.start == own.end - own.start && isCell[other.start + offset];
            }
            if (used) {
                if (found == 9)
                    return 10;
                columns[found++] = own.start + offset;
            }
        }
    }
    return found;
}

// The nine columns the rows put their cells in; fewer or more when there are not nine.
int fixedColumns(const TextLine *const rows[9], int *columns)
{
    static bool isCell[LINE_MAX_CHARACTERS], isBar[LINE_MAX_CHARACTERS];
    memset(isCell, 0, sizeof isCell);
    memset(isBar, 0, sizeof isBar);
    int width = 0;
    for (int r = 0; r < 9; ++r) {
        for (int i = 0; i < rows[r]->length; ++i) {
            const CharKind k = kindOf(rows[r]->characters[i]);
            isCell[i] = isCell[i] || k == CHAR_GIVEN || k == CHAR_OPEN;
            isBar[i] = isBar[i] || k == CHAR_BAR;
        }
        width = rows[r]->length > width ? rows[r]->length : width;
    }
    int seen[10];
    int seenCount = 0;
    bool anyBar = false;
    for (int i = 0; i < width; ++i) {
        anyBar = anyBar || isBar[i];
        if (isCell[i] && seenCount == 10)
            return 10;
        if (isCell[i])
            seen[seenCount++] = i;
    }
    if (seenCount == 9) {
        memcpy(columns, seen, sizeof seen[0] * 9);
        return 9;
    }
    if (seenCount > 9)
        return seenCount;
    return anyBar ? columnsFromBars(isCell, isBar, width, columns) : columnsFromSpacing(seen, seenCount, columns);
}

}  // namespace

CharKind kindOf(int c)
{
    if (c >= '1' && c <= '9')
        return CHAR_GIVEN;
    if (isOpenCellCharacter(c))
        return CHAR_OPEN;
    switch (c) {
    case ' ': case '-': case 0xa0:
        return CHAR_BLANK;
    case '\t': case '\v': case '\f': case 0xfeff:
        return CHAR_SPACE;
    case '|': case '+': case '=': case ':': case ',': case ';':
        return CHAR_BAR;
    default:
        return c >= 0x2500 && c <= 0x259f ? CHAR_BAR : CHAR_OTHER;  // box drawing, block elements
    }
}

LineKind kindOfLine(const TextLine *line)
{
    const int first = firstVisible(line);
    if (first < 0)
        return LINE_BLANK;
    const int c = line->characters[first];
    if (c == '#' || c == '[' || startsWord(c))
        return LINE_HEADER;
    bool onlyVerticals = true;
    int verticals = 0;
    for (int i = first; i < line->length; ++i) {
        const int d = line->characters[i];
        const CharKind k = kindOf(d);
        if (k == CHAR_GIVEN || k == CHAR_OPEN || k == CHAR_OTHER)
            return LINE_CELLS;  // cells, or a character the reading will name
        verticals += isVerticalBar(d);
        onlyVerticals = onlyVerticals && (isVerticalBar(d) || d == ' ' || k == CHAR_SPACE);
    }
    return onlyVerticals && verticals >= 2 ? LINE_CELLS : LINE_BORDER;  // a drawn row left blank
}

void addCell(Piece *piece, int digit, long line, int column)
{
    if (piece->count <= PIECE_MAX) {
        piece->digits[piece->count] = digit;
        piece->at[piece->count] = {line, column};
    }
    ++piece->count;
}

int readCells(const TextLine *line, int from, int to, Piece *piece)
{
    bool everyOneACell = to - from == 81;
    for (int i = from; i < to && everyOneACell; ++i) {
        const CharKind k = kindOf(line->characters[i]);
        everyOneACell = k == CHAR_GIVEN || k == CHAR_OPEN || k == CHAR_BLANK;
    }
    int bad = -1;
    for (int i = from; i < to; ++i) {
        const int c = line->characters[i];
        const CharKind k = kindOf(c);
        if (k == CHAR_OTHER && bad < 0)
            bad = i;
        if (k == CHAR_GIVEN || k == CHAR_OPEN || (k == CHAR_BLANK && everyOneACell))
            addCell(piece, k == CHAR_GIVEN ? c - '0' : 0, line->number, i + 1);
    }
    return bad;
}

int readFixedColumns(const TextLine *const rows[9], Piece *piece)
{
    int columns[10];
    if (fixedColumns(rows, columns) != 9)
        return 0;
    // Blanks must stand for cells somewhere inside a row: a row that is
    // merely short is ragged, not blank at its end.
    bool blankInside = false;
    int digits[81];
    for (int r = 0; r < 9; ++r) {
        const int last = lastCellIndex(rows[r]);
        for (int i = 0; i < 9; ++i) {
            const int at = columns[i];
            const int c = at < rows[r]->length ? rows[r]->characters[at] : ' ';
            const CharKind k = kindOf(c);
            if (k != CHAR_GIVEN && k != CHAR_OPEN && k != CHAR_BLANK)
                return 0;
            blankInside = blankInside || (k == CHAR_BLANK && at < last);
            digits[r * 9 + i] = k == CHAR_GIVEN ? c - '0' : 0;
        }
    }
    if (!blankInside)
        return 0;
    for (int cell = 0; cell < 81; ++cell)
        addCell(piece, digits[cell], rows[cell / 9]->number, columns[cell % 9] + 1);
    return 1;
}
