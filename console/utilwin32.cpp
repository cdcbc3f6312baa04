#include "utilwin32.h"

// The platform's console API: <windows.h> on Windows, our own POSIX layer
// elsewhere. The build's console_api target picks the folder it comes from.
#include "console_api.h"

static HANDLE hConsole;
static int instanceCount;  // 1 once hConsole has been fetched

static void fetchConsoleHandle(void)
{
    if (instanceCount == 0) {
        hConsole = GetStdHandle(STD_OUTPUT_HANDLE);
        instanceCount = 1;
    }
}

void gotoxy(int x, int y)
{
    fetchConsoleHandle();
    COORD at;
    at.X = (SHORT)(x - 1);
    at.Y = (SHORT)(y - 1);
    SetConsoleCursorPosition(hConsole, at);
}

void clrscr(void)
{
    COORD origin = {0, 0};
    fetchConsoleHandle();

    // Zeroed so that a read the console refuses leaves nothing to fill,
    // rather than a count or an attribute from uninitialised memory.
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    DWORD written;
    GetConsoleScreenBufferInfo(hConsole, &info);
    const DWORD cells = (DWORD)((int)info.dwSize.X * (int)info.dwSize.Y);
    FillConsoleOutputCharacterA(hConsole, ' ', cells, origin, &written);
    GetConsoleScreenBufferInfo(hConsole, &info);
    FillConsoleOutputAttribute(hConsole, info.wAttributes, cells, origin, &written);
    SetConsoleCursorPosition(hConsole, origin);
}

void delay(int ms)
{
    Sleep((DWORD)ms);
}

unsigned short setTextColor(unsigned short attr)
{
    fetchConsoleHandle();
    CONSOLE_SCREEN_BUFFER_INFO info;
    WORD previous = 15;
    if (GetConsoleScreenBufferInfo(hConsole, &info))
        previous = info.wAttributes;
    if (attr == 0)
        attr = 15;  // black on black would hide the text
    SetConsoleTextAttribute(hConsole, attr);
    return previous;
}
