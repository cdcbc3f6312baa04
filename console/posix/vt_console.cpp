// The console operations on a POSIX terminal. The screen buffer is the
// terminal's screen; its sequences go through stdout, the stream that carries
// the program's text, so text and console changes reach the terminal in the
// order they were made. When stdout is not a terminal, or one that cannot
// place the cursor (TERM=dumb), there is no console: every operation fails
// and writes nothing, and only the program's text goes out.

#include "console_api.h"
#include "terminal.h"
#include "vt.h"

#include <errno.h>
#include <stdio.h>
#include <time.h>

static char stdoutConsole;  // what the handle of standard output points at

static int isConsole(HANDLE console)
{
    return console == &stdoutConsole && terminalOutputIsConsole();
}

static void put(const char *sequence, int length)
{
    fwrite(sequence, 1, (size_t)length, stdout);
}

static void putCursorTo(int x, int y)
{
    char sequence[VT_SEQUENCE_MAX];
    put(sequence, vtCursorTo(sequence, x + 1, y + 1));
}

static void putColours(unsigned attribute)
{
    char sequence[VT_SEQUENCE_MAX];
    put(sequence, vtColours(sequence, attribute));
}

static void putRepeated(CHAR c, int count)
{
    for (int i = 0; i < count; ++i)
        putc(c, stdout);
}

// Writes c into `cells` cells from start on, row after row, in the colours in
// force (blanks by erasing); stops at the end of the screen. Returns the
// number of cells written.
static DWORD fillCells(CHAR c, DWORD cells, COORD start)
{
    int columns, rows;
    terminalSize(&columns, &rows);
    if (start.X < 0 || start.Y < 0 || start.X >= columns)
        return 0;
    const long total = (long)columns * rows;
    const long from = (long)start.Y * columns + start.X;
    if (from >= total)
        return 0;
    const long count = (long)cells < total - from ? (long)cells : total - from;

    if (c == ' ' && from == 0 && count == total) {
        put(VT_ERASE_SCREEN VT_ERASE_SCROLLBACK, sizeof VT_ERASE_SCREEN VT_ERASE_SCROLLBACK - 1);
        return (DWORD)count;
    }
    put(VT_SAVE_CURSOR, sizeof VT_SAVE_CURSOR - 1);
    for (long cell = from; cell < from + count;) {
        const int x = (int)(cell % columns);
        const int y = (int)(cell / columns);
        const long rest = from + count - cell;
        const int length = rest < columns - x ? (int)rest : columns - x;
        putCursorTo(x, y);
        if (c == ' ') {
            char sequence[VT_SEQUENCE_MAX];
            put(sequence, vtEraseCells(sequence, length));
        } else {
            putRepeated(c, length);
        }
        cell += length;
    }
    put(VT_RESTORE_CURSOR, sizeof VT_RESTORE_CURSOR - 1);
    return (DWORD)count;
}

HANDLE GetStdHandle(DWORD which)
{
    terminalStart();
    return which == STD_OUTPUT_HANDLE ? &stdoutConsole : INVALID_HANDLE_VALUE;
}

BOOL GetConsoleScreenBufferInfo(HANDLE console, CONSOLE_SCREEN_BUFFER_INFO *info)
{
    if (!isConsole(console))
        return 0;
    int columns, rows;
    terminalSize(&columns, &rows);
    info->dwSize.X = (SHORT)(columns < 32767 ? columns : 32767);
    info->dwSize.Y = (SHORT)(rows < 32767 ? rows : 32767);
    info->wAttributes = (WORD)terminalAttribute();
    return 1;
}

BOOL FillConsoleOutputCharacterA(HANDLE console, CHAR c, DWORD cells, COORD start, DWORD *written)
{
    *written = 0;
    if (!isConsole(console))
        return 0;
    *written = fillCells(c, cells, start);
    return 1;
}

// A terminal recolours a cell only by writing it again, so the cells are
// blanked in the attribute; the program fills attributes only over blanks.
// Cells a terminal blanks already show the colours in force, so a fill in
// those colours would change nothing on screen and writes nothing.
BOOL FillConsoleOutputAttribute(HANDLE console, WORD attr, DWORD cells, COORD start, DWORD *written)
{
    *written = 0;
    if (!isConsole(console))
        return 0;
    const unsigned inForce = terminalAttribute();
    if (vtSameColours(attr, inForce)) {
        *written = cells;
        return 1;
    }
    putColours(attr);
    *written = fillCells(' ', cells, start);
    putColours(inForce);
    return 1;
}

BOOL SetConsoleCursorPosition(HANDLE console, COORD at)
{
    if (!isConsole(console) || at.X < 0 || at.Y < 0)
        return 0;
    putCursorTo(at.X, at.Y);
    return 1;
}

BOOL SetConsoleTextAttribute(HANDLE console, WORD attr)
{
    if (!isConsole(console))
        return 0;
    putColours(attr);
    terminalSetAttribute(attr);
    return 1;
}

void Sleep(DWORD ms)
{
    struct timespec left = {(time_t)(ms / 1000), (long)(ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
