#include "board_view.h"

#include "board_layout.h"
#include "screen_layout.h"
#include "utilwin32.h"

#include <stdio.h>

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

static void writeOut(const char *bytes, int length)
{
    if (length <= 16) {
        for (int i = 0; i < length; ++i)
            put(bytes[i]);
    } else {
        fwrite(bytes, 1, (size_t)length, stdout);
    }
}

// The view's text is laid out whole and handed to stdout in one piece before
// each colour change and at the end: the same bytes in the same order as a
// write per field, for a fraction of the calls.
void printBoard(const int board[][9], int openCount, const int *openCells)
{
    BoardViewText view;
    layBoardView(board, openCount, openCells, &view);
    gotoxy(1, BOARD_TOP_ROW);
    int from = 0;
    for (int i = 0; i < view.highlightCount; ++i) {
        const BoardViewValue &shown = view.highlights[i];
        writeOut(view.bytes + from, shown.at - from);
        const unsigned short held = setTextColor(BOARD_VIEW_HIGHLIGHT);
        writeOut(view.bytes + shown.at, shown.length);
        setTextColor(held);
        from = shown.at + shown.length;
    }
    writeOut(view.bytes + from, view.length - from);
}
