#include "board.h"

#include "../console/utilwin32.h"

#include <stdio.h>
#include <string.h>

enum { HIGHLIGHT = 10 };  // bright green on black

static const char header[] =
    "    | 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 |\n"
    " ===+===+===+===+===+===+===+===+===+===+\n";
static const char separator[] = "\n ---+---+---+---+---+---+---+---+---+---+\n";

// The view's text is gathered here and handed to stdout in one piece before
// each colour change and at the end: the same bytes in the same order as a
// write per field, for a fraction of the calls.
struct Text {
    char bytes[2048];
    size_t length;
};

static void writeOut(Text *text)
{
    fwrite(text->bytes, 1, text->length, stdout);
    text->length = 0;
}

static void add(Text *text, const char *bytes, size_t length)
{
    if (text->length + length > sizeof text->bytes)
        writeOut(text);
    memcpy(text->bytes + text->length, bytes, length);
    text->length += length;
}

// As "%2d": right-aligned in at least two characters. Values of a board are
// almost always below 100 and are formatted directly.
static void addNumber(Text *text, int value)
{
    if (value < 0 || value > 99) {
        char digits[16];
        add(text, digits, (size_t)snprintf(digits, sizeof digits, "%2d", value));
        return;
    }
    if (text->length + 2 > sizeof text->bytes)
        writeOut(text);
    text->bytes[text->length] = value < 10 ? ' ' : (char)('0' + value / 10);
    text->bytes[text->length + 1] = (char)('0' + value % 10);
    text->length += 2;
}

static void addRowLabel(Text *text, int row)  // " %2d |"
{
    add(text, " ", 1);
    addNumber(text, row);
    add(text, " |", 2);
}

void printBoard(const int board[][9], int openCount, const int *openCells)
{
    Text text;
    text.length = 0;
    int k = 0;  // next entry of openCells to meet
    gotoxy(1, 2);
    add(&text, header, sizeof header - 1);
    for (int r = 0; r < 9; ++r) {
        addRowLabel(&text, r);
        for (int c = 0; c < 9; ++c) {
            const int v = board[r][c];
            if (v <= 0) {
                add(&text, "   |", 4);
            } else if (k < openCount && r * 9 + c == openCells[k]) {
                ++k;
                writeOut(&text);
                const unsigned short held = setTextColor(HIGHLIGHT);
                addNumber(&text, v);
                writeOut(&text);
                setTextColor(held);
                add(&text, " |", 2);
            } else {
                addNumber(&text, v);
                add(&text, " |", 2);
            }
        }
        add(&text, separator, sizeof separator - 1);
    }
    writeOut(&text);
}
