#include "line_grid.h"

namespace {

// Where a run of cells with nothing between them ends.
int cellRunEnd(const TextLine *line, int from)
{
    while (from < line->length && isCell(line->characters[from]))
        ++from;
    return from;
}

// What may stand beside a grid's run of cells, set apart from a label or a
// note: a blank, a tab, a separator, the # of a comment, or the quote
// around a CSV field.
bool setsApart(int c)
{
    const CharKind k = kindOf(c);
    return k == CHAR_BLANK || k == CHAR_SPACE || k == CHAR_BAR || c == '#' || c == '"';
}

bool isApart(const TextLine *line, int start, int end)
{
    return (start == 0 || setsApart(line->characters[start - 1])) &&
           (end == line->length || setsApart(line->characters[end]));
}

// A line that is one field in double quotes, as a CSV file of one column
// writes it: the text inside them, whose blanks are cells when it is 81
// characters wide. Else the whole line.
void fieldOf(const TextLine *line, int *from, int *to)
{
    int first = 0, last = line->length - 1;
    while (first <= last && isWhitespace(line->characters[first]))
        ++first;
    while (last > first && isWhitespace(line->characters[last]))
        --last;
    *from = 0;
    *to = line->length;
    if (last <= first || line->characters[first] != '"' || line->characters[last] != '"')
        return;
    for (int i = first + 1; i < last; ++i)
        if (line->characters[i] == '"')
            return;
    *from = first + 1;
    *to = last;
}

// The grid of a line with a label or a note: 81 cells written together,
// and the solution when 81 more follow after one separator.
bool findGridRun(const TextLine *line, int *from, int *to)
{
    for (int start = 0; start < line->length;) {
        const int end = cellRunEnd(line, start);
        if (end - start == 81 && isApart(line, start, end)) {
            *from = start;
            *to = end;
            if (end + 1 < line->length && !isCell(line->characters[end]) && cellRunEnd(line, end + 1) - (end + 1) == 81)
                *to = cellRunEnd(line, end + 1);
            return true;
        }
        start = end > start ? end : start + 1;
    }
    return false;
}

// A word of a grid's length or more among shorter ones: the grid, with a
// typo, behind a label.
bool findLongWord(const TextLine *line, int *from, int *to)
{
    int start = 0;
    for (int i = 0; i <= line->length; ++i) {
        if (i < line->length && !isWhitespace(line->characters[i]))
            continue;
        if (i - start >= 81 && (start > 0 || i < line->length)) {
            *from = start;
            *to = i;
            return true;
        }
        start = i + 1;
    }
    return false;
}

// The longest run of cells set apart, as long as a grid's line: a grid of
// too few or too many cells between a label and a note.
bool findCellRun(const TextLine *line, int *from, int *to)
{
    int longest = 0;
    for (int start = 0; start < line->length;) {
        const int end = cellRunEnd(line, start);
        if (end - start >= HALF_A_GRID && end - start > longest && isApart(line, start, end)) {
            longest = end - start;
            *from = start;
            *to = end;
        }
        start = end > start ? end : start + 1;
    }
    return longest > 0;
}

}  // namespace

int readLineGrid(const TextLine *line, Piece *piece)
{
    int from = 0, to = 0;
    fieldOf(line, &from, &to);
    Piece whole;
    whole.count = 0;
    const int bad = readCells(line, from, to, &whole);
    if (!(bad < 0 && holdsGrids(whole.count)) &&
        (findGridRun(line, &from, &to) || findLongWord(line, &from, &to) || findCellRun(line, &from, &to))) {
        piece->count = 0;
        return readCells(line, from, to, piece);
    }
    *piece = whole;
    return bad;
}

int blanksNotCellsWidth(const TextLine *line)
{
    int from = 0, to = 0;
    fieldOf(line, &from, &to);
    bool blankBetween = false;
    for (int i = from, cellSeen = 0; i < to; ++i) {
        const CharKind k = kindOf(line->characters[i]);
        if (k == CHAR_SPACE || k == CHAR_BAR)
            return 0;
        blankBetween = blankBetween || (k == CHAR_BLANK && cellSeen);
        cellSeen = cellSeen || k == CHAR_GIVEN || k == CHAR_OPEN;
    }
    const int width = to - from;
    return blankBetween && width != 81 && width >= 81 - 9 && width <= 81 + 9 ? width : 0;
}

int lineHoldsGrid(const TextLine *line)
{
    Piece piece;
    piece.count = 0;
    return readLineGrid(line, &piece) < 0 && holdsGrids(piece.count);
}
