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
// note: a blank, a tab, a separator, or the # of a comment.
bool setsApart(int c)
{
    const CharKind k = kindOf(c);
    return k == CHAR_BLANK || k == CHAR_SPACE || k == CHAR_BAR || c == '#';
}

// The grid of a line with a label or a note: 81 cells written together,
// and the solution when 81 more follow after one separator.
bool findGridRun(const TextLine *line, int *from, int *to)
{
    for (int start = 0; start < line->length;) {
        const int end = cellRunEnd(line, start);
        const bool apart = (start == 0 || setsApart(line->characters[start - 1])) &&
                           (end == line->length || setsApart(line->characters[end]));
        if (end - start == 81 && apart) {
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

}  // namespace

int readLineGrid(const TextLine *line, Piece *piece)
{
    Piece whole;
    whole.count = 0;
    const int bad = readCells(line, 0, line->length, &whole);
    int from = 0, to = 0;
    if (!(bad < 0 && holdsGrids(whole.count)) && (findGridRun(line, &from, &to) || findLongWord(line, &from, &to))) {
        piece->count = 0;
        return readCells(line, from, to, piece);
    }
    *piece = whole;
    return bad;
}

int lineHoldsGrid(const TextLine *line)
{
    Piece piece;
    piece.count = 0;
    return readLineGrid(line, &piece) < 0 && holdsGrids(piece.count);
}
