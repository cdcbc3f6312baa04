#include "board.h"

#include "../console/utilwin32.h"

#include <stdio.h>

enum { HIGHLIGHT = 10 };  // bright green on black

static const char header[] =
    "    | 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 |\n"
    " ===+===+===+===+===+===+===+===+===+===+";
static const char separator[] = " ---+---+---+---+---+---+---+---+---+---+";

// Writes value as "%2d" would into out (at least 3 + 11 chars) and terminates
// it; returns the length. Small numbers, the only ones a board usually holds,
// are formatted directly.
static int formatNumber(char *out, int value)
{
    if (value < 0 || value > 99)
        return snprintf(out, 12, "%2d", value);
    out[0] = value < 10 ? ' ' : (char)('0' + value / 10);
    out[1] = (char)('0' + value % 10);
    out[2] = '\0';
    return 2;
}

// Writes value as "%2d" followed by suffix, in one piece.
static void putNumberThen(int value, const char *suffix)
{
    char text[16];
    int n = formatNumber(text, value);
    while (*suffix != '\0')
        text[n++] = *suffix++;
    text[n] = '\0';
    fputs(text, stdout);
}

static void putRowLabel(int row)
{
    putchar(' ');
    putNumberThen(row, " |");
}

void printBoard(const int board[][9], int openCount, const int *openCells)
{
    int k = 0;  // next entry of openCells to meet
    gotoxy(1, 2);
    fputs(header, stdout);
    putchar('\n');
    for (int r = 0; r < 9; ++r) {
        putRowLabel(r);
        for (int c = 0; c < 9; ++c) {
            const int v = board[r][c];
            if (v <= 0) {
                fputs("   |", stdout);
            } else if (k < openCount && r * 9 + c == openCells[k]) {
                ++k;
                const unsigned short held = setTextColor(HIGHLIGHT);
                putNumberThen(v, "");
                setTextColor(held);
                fputs(" |", stdout);
            } else {
                putNumberThen(v, " |");
            }
        }
        putchar('\n');
        fputs(separator, stdout);
        putchar('\n');
    }
}
