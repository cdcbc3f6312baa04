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
static WORD attributeInForce = DEFAULT_ATTRIBUTE;

static int isConsole(HANDLE console)
{
    return console == &stdoutConsole && terminalCursorCanBePlaced();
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

static DWORD screenCells(void)
{
    int columns, rows;
    terminalSize(&columns, &rows);
    return (DWORD)columns * (DWORD)rows;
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
    info->dwSize.X = (SHORT)columns;
    info->dwSize.Y = (SHORT)rows;
    info->wAttributes = attributeInForce;
    return 1;
}

// The console module blanks the whole screen and fills nothing less, which a
// terminal does with one erase. Other fills are not provided: they fail and
// write nothing.
BOOL FillConsoleOutputCharacterA(HANDLE console, CHAR c, DWORD cells, COORD start, DWORD *written)
{
    *written = 0;
    if (!isConsole(console) || c != ' ' || start.X != 0 || start.Y != 0 || cells < screenCells())
        return 0;
    put(VT_ERASE_SCREEN VT_ERASE_SCROLLBACK, sizeof VT_ERASE_SCREEN VT_ERASE_SCROLLBACK - 1);
    *written = screenCells();
    return 1;
}

// Cells a terminal blanks show the colours in force, so the attribute fill
// that follows the blanking, in those colours, has nothing left to do. A
// terminal recolours a cell only by writing it again: a fill in other colours
// is not provided.
BOOL FillConsoleOutputAttribute(HANDLE console, WORD attr, DWORD cells, COORD, DWORD *written)
{
    *written = 0;
    if (!isConsole(console) || !vtSameColours(attr, attributeInForce))
        return 0;
    *written = cells;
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
    attributeInForce = attr;
    return 1;
}

void Sleep(DWORD ms)
{
    struct timespec left = {(time_t)(ms / 1000), (long)(ms % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
