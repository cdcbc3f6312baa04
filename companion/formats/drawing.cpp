#include "drawing.h"

#include <string.h>

namespace {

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
