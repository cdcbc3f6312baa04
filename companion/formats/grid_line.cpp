/*
 * Sorts each character into a CharKind and reads cells out of stretches of text into a Piece, with
 * each cell's line and column. kindOf looks ASCII up in a table built once from kindOfCharacter
 * and asks kindOfCharacter for other code points. readCellsOf, readCells and readTableRow all
 * classify through kindOf and store through addCell.
 */
#include "grid_line.h"

#include <string.h>

const char openCellCharacters[] = "0._*xX";

int isOpenCellCharacter(long c)
{
    // Only ASCII is looked up, and c > 0 keeps strchr from matching the string's terminating null.
    return c > 0 && c < 0x80 && strchr(openCellCharacters, (int)c) != nullptr;
}

const char *openCellList(void)
{
    static char list[2 * sizeof openCellCharacters];
    // Filled on first call, each character followed by a space and the last by a null: "0._*xX"
    // becomes "0 . _ * x X".
    if (list[0] == '\0')
        for (size_t i = 0; openCellCharacters[i] != '\0'; ++i) {
            list[2 * i] = openCellCharacters[i];
            list[2 * i + 1] = openCellCharacters[i + 1] != '\0' ? ' ' : '\0';
        }
    return list;
}

namespace {

CharKind kindOfCharacter(int c)
{
    if (c >= '1' && c <= '9')
        return CHAR_GIVEN;
    if (isOpenCellCharacter(c))
        return CHAR_OPEN;
    switch (c) {
    case ' ': case '-': case 0xa0:
        return CHAR_BLANK;
    case '\t': case '\v': case '\f': case 0xfeff:
    case '\n': case '\r':  // inside a CSV field that runs over lines
        return CHAR_SPACE;
    case '|': case '+': case '=': case ':': case ',': case ';':
        return CHAR_BAR;
    default:
        return c >= 0x2500 && c <= 0x259f ? CHAR_BAR : CHAR_OTHER;  // box drawing, block elements
    }
}

// ASCII's kinds, looked up: every character of every line is asked for its kind.
struct AsciiKinds {
    CharKind kinds[128];
    AsciiKinds()
    {
        for (int c = 0; c < 128; ++c)
            kinds[c] = kindOfCharacter(c);
    }
};

}  // namespace

CharKind kindOf(int c)
{
    static const AsciiKinds ascii;
    return c >= 0 && c < 128 ? ascii.kinds[c] : kindOfCharacter(c);
}

int isCell(int c)
{
    const CharKind k = kindOf(c);
    return k == CHAR_GIVEN || k == CHAR_OPEN;
}

int isWordLetter(int c)
{
    // x and X are open cells, so they are not letters; every other ASCII letter is.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return kindOf(c) != CHAR_OPEN;
    return c >= 0xc0 && kindOf(c) == CHAR_OTHER && !isByteNotText(c) && c != 0xfffd;
}

int isWhitespace(int c)
{
    return c == ' ' || c == 0xa0 || kindOf(c) == CHAR_SPACE;
}

void addCell(Piece *piece, int digit, long line, int column)
{
    // Cells are kept up to index PIECE_MAX, the spare slot marking where an excess begins; past
    // that only count grows.
    if (piece->count <= PIECE_MAX) {
        piece->digits[piece->count] = digit;
        piece->at[piece->count] = {line, column};
    }
    ++piece->count;
}

int holdsGrids(int cells)
{
    return cells == 81 || cells == PIECE_MAX;
}

Characters charactersOf(const TextLine *line)
{
    return {line->characters, nullptr, line->number};
}

CellAt placeOf(const Characters *characters, int index)
{
    return characters->at != nullptr ? characters->at[index] : CellAt{characters->line, index + 1};
}

int readCellsOf(const Characters *characters, int from, int to, Piece *piece)
{
    const int *text = characters->text;
    // A run of exactly 81 given, open or blank characters is read as fixed columns, where a blank
    // or '-' is an open cell too.
    bool everyOneACell = to - from == 81;
    for (int i = from; i < to && everyOneACell; ++i) {
        const CharKind k = kindOf(text[i]);
        everyOneACell = k == CHAR_GIVEN || k == CHAR_OPEN || k == CHAR_BLANK;
    }
    int bad = -1;
    for (int i = from; i < to; ++i) {
        const CharKind k = kindOf(text[i]);
        // Only the first stray character is reported, but every cell around it is still added.
        if (k == CHAR_OTHER && bad < 0)
            bad = i;
        if (k == CHAR_GIVEN || k == CHAR_OPEN || (k == CHAR_BLANK && everyOneACell)) {
            const CellAt at = placeOf(characters, i);
            addCell(piece, k == CHAR_GIVEN ? text[i] - '0' : 0, at.line, at.column);
        }
    }
    return bad;
}

int readCells(const TextLine *line, int from, int to, Piece *piece)
{
    const Characters characters = charactersOf(line);
    return readCellsOf(&characters, from, to, piece);
}

int tableFields(const TextLine *line)
{
    // n tabs make n + 1 fields; a tenth field, two cell characters in one field, or anything else
    // but a blank rejects the line, as does a line with no tab.
    int fields = 1, inField = 0;
    bool tab = false;
    for (int i = 0; i < line->length; ++i) {
        const int c = line->characters[i];
        if (c == '\t') {
            tab = true;
            inField = 0;
            if (++fields > 9)
                return 0;
        } else if (isCell(c)) {
            if (++inField > 1)
                return 0;
        } else if (c != ' ') {
            return 0;
        }
    }
    return tab ? fields : 0;
}

void readTableRow(const TextLine *line, Piece *piece)
{
    int fields = 0, cell = 0, start = 0;
    // Runs to i == length so the field after the last tab is added too; an empty field adds an
    // open cell at the column of its start.
    for (int i = 0; i <= line->length; ++i) {
        if (i < line->length && line->characters[i] != '\t') {
            if (isCell(line->characters[i]))
                cell = line->characters[i];
            continue;
        }
        addCell(piece, kindOf(cell) == CHAR_GIVEN ? cell - '0' : 0, line->number, start + 1);
        ++fields;
        cell = 0;
        start = i + 1;
    }
    // Fields cut off at the end become open cells just past the line's end: a row of 7 fields gets
    // 2 at column length + 1.
    for (; fields < 9; ++fields)
        addCell(piece, 0, line->number, line->length + 1);
}
