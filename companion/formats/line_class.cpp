#include "line_class.h"

#include "grid_line.h"

namespace {

struct Counts {
    int first;  // the first character that is not blank, or -1
    int cells, words, others, verticals, tabs, blanks, bars;
    bool blanksAndVerticalsOnly;
};

bool isVerticalBar(int c)
{
    return c == '|' || c == 0x2502 || c == 0x2503 || c == 0x2551;  // | │ ┃ ║
}

Counts countCharacters(const TextLine *line)
{
    Counts n = {-1, 0, 0, 0, 0, 0, 0, 0, true};
    for (int i = 0; i < line->length; ++i) {
        const int c = line->characters[i];
        const CharKind k = kindOf(c);
        const bool word = k == CHAR_OTHER && isWordLetter(c), white = k == CHAR_SPACE || c == ' ' || c == 0xa0;
        n.tabs += c == '\t';
        n.blanks += k == CHAR_BLANK;
        n.bars += k == CHAR_BAR;
        if (n.first < 0 && !white)
            n.first = i;
        n.cells += k == CHAR_GIVEN || k == CHAR_OPEN;
        n.words += word;
        n.others += k == CHAR_OTHER && !word;
        n.verticals += isVerticalBar(c);
        n.blanksAndVerticalsOnly = n.blanksAndVerticalsOnly && (isVerticalBar(c) || white);
    }
    return n;
}

// Simple Sudoku's frame: *-----------*, the stars corners, not open cells.
bool isStarredBorder(const TextLine *line, int first)
{
    int last = line->length - 1;
    while (last > first && isWhitespace(line->characters[last]))
        --last;
    if (last - first < 2 || line->characters[first] != '*' || line->characters[last] != '*')
        return false;
    for (int i = first + 1; i < last; ++i)
        if (kindOf(line->characters[i]) != CHAR_BAR && line->characters[i] != '-')
            return false;
    return true;
}

// As wide as a grid of fixed columns, give or take a row: cells and blanks
// with no tab or bar among them, where a blank may be an open cell.
bool wideAsFixedColumns(const Counts &n)
{
    return n.tabs == 0 && n.bars == 0 && n.cells + n.blanks >= 81 - 9;
}

}  // namespace

LineFacts classifyLine(const TextLine *line)
{
    LineFacts facts = {LINE_BLANK, 0, 0};
    if (line->tooLong) {
        facts.kind = LINE_TOO_LONG;
        facts.gridSized = 1;
        return facts;
    }
    const Counts n = countCharacters(line);
    if (n.first < 0) {
        // A table's row of nine empty cells is eight tabs.
        facts.kind = n.tabs == 8 && n.tabs == line->length ? LINE_CELLS : LINE_BLANK;
        return facts;
    }
    const int c = line->characters[n.first];
    if (c == '#')
        facts.kind = LINE_COMMENT;
    else if (c == '[' || (n.words > 0 && n.words >= n.cells))
        facts.kind = LINE_HEADER;
    else if (n.cells + n.others == 0)
        facts.kind = n.blanksAndVerticalsOnly && n.verticals >= 2 ? LINE_CELLS : LINE_BORDER;  // a drawn row left blank
    else
        facts.kind = isStarredBorder(line, n.first) ? LINE_BORDER : LINE_CELLS;
    facts.gridSized = facts.kind == LINE_CELLS && (n.cells >= HALF_A_GRID || wideAsFixedColumns(n));
    return facts;
}
