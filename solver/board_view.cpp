#include "board_view.h"

#include "board_layout.h"
#include "screen_layout.h"
#include "utilwin32.h"

#include <stdio.h>
#include <string.h>

// The view as board_layout lays it out, written as it goes rather than laid
// out first: the view is drawn at every step, and this way costs the fewest
// instructions. The pictures' test of layBoardView holds the two to the
// same bytes and highlights.
enum { HIGHLIGHT = BOARD_VIEW_HIGHLIGHT };

// The view's text is gathered here and handed to stdout in one piece before
// each colour change and at the end: the same bytes in the same order as a
// write per field, for a fraction of the calls. A whole view fits, whatever
// the board holds.
struct Text {
    char bytes[BOARD_VIEW_MAX];
    size_t length;
};

// stdout takes a character at a time unlocked, as a store into its buffer;
// a short piece costs less that way than through a call of fwrite.
static inline void put(char c)
{
#ifdef _WIN32
    putc(c, stdout);  // msvcrt has no unlocked form by this name
#else
    putc_unlocked(c, stdout);
#endif
}

static void writeOut(Text *text)
{
    if (text->length <= 16) {
        for (size_t i = 0; i < text->length; ++i)
            put(text->bytes[i]);
    } else {
        fwrite(text->bytes, 1, text->length, stdout);
    }
    text->length = 0;
}

static void add(Text *text, const char *bytes, size_t length)
{
    memcpy(text->bytes + text->length, bytes, length);
    text->length += length;
}

static void addNumber(Text *text, int value)
{
    text->length += writeBoardViewValue(text->bytes + text->length, value);
}

static void addRowLabel(Text *text, int row)
{
    text->length += writeBoardViewRowLabel(text->bytes + text->length, row);
}

void printBoard(const int board[][9], int openCount, const int *openCells)
{
    Text text;
    text.length = 0;
    int k = 0;  // next entry of openCells to meet
    gotoxy(1, BOARD_TOP_ROW);
    add(&text, boardViewHeader, sizeof boardViewHeader - 1);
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
        add(&text, boardViewSeparator, sizeof boardViewSeparator - 1);
    }
    writeOut(&text);
}
