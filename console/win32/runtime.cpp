// The key waits, the window and the clock on Windows: msvcrt's console
// keys and clock, and the console's window.

#include "runtime.h"
#include "keys.h"

#include <conio.h>
#include <stdio.h>
#include <time.h>
#include <windows.h>

// msvcrt's clock counts real time since the process started, 1000 to the second.
static_assert(CLOCKS_PER_SEC == 1000, "clock is expected to count milliseconds");

// How often a key wait looks at the keyboard and the window's size.
static const long WAIT_SLICE_MS = 10;

// The window's size as the caller last heard of it: from windowSize, or
// with the KEY_RESIZE that told it of a change.
static int knownColumns = -1;
static int knownRows = -1;

int getKey(void)
{
    return _getch();
}

static void visibleWindowSize(int *columns, int *rows)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) {
        *columns = info.srWindow.Right - info.srWindow.Left + 1;
        *rows = info.srWindow.Bottom - info.srWindow.Top + 1;
        if (*columns > 0 && *rows > 0)
            return;
    }
    *columns = 80;  // not a console: the usual size
    *rows = 24;
}

void windowSize(int *columns, int *rows)
{
    visibleWindowSize(columns, rows);
    knownColumns = *columns;
    knownRows = *rows;
}

void clampToDrawable(int *, int *)
{
    // The console keeps its whole screen buffer itself.
}

// 1 once for each change of size the caller has not heard of.
static int windowResized(void)
{
    const int heardOf = knownColumns >= 0;
    int columns, rows;
    visibleWindowSize(&columns, &rows);
    const int changed = columns != knownColumns || rows != knownRows;
    knownColumns = columns;
    knownRows = rows;
    return heardOf && changed;
}

static int takeKey(void)
{
    const int first = _getch();
    // The second code of a two-code key is already there; a 0xE0 without
    // one is a character.
    const int second = getchLeadsTwoCodes(first) && _kbhit() ? _getch() : NO_SECOND_CODE;
    return keyOfGetch(first, second);
}

// Wine's console begins to read the keyboard of the terminal it runs in only
// when asked for input records; _kbhit alone only counts them.
static void startConsoleInput(void)
{
    static int started;
    if (started)
        return;
    started = 1;
    INPUT_RECORD record;
    DWORD count;
    PeekConsoleInputA(GetStdHandle(STD_INPUT_HANDLE), &record, 1, &count);
}

// A press of a key that _getch gives two codes for and the runtime names
// (the arrows, Page Up and Down, Home and End) waits in the console's input.
static int namedKeyWaiting(void)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD count = 0;
    INPUT_RECORD records[32];
    if (!GetNumberOfConsoleInputEvents(input, &count) || count == 0 ||
        !PeekConsoleInputA(input, records, count < 32 ? count : 32, &count))
        return 0;
    for (DWORD i = 0; i < count; ++i) {
        const KEY_EVENT_RECORD &key = records[i].Event.KeyEvent;
        if (records[i].EventType == KEY_EVENT && key.bKeyDown && key.wVirtualKeyCode >= VK_PRIOR &&
            key.wVirtualKeyCode <= VK_DOWN)
            return 1;
    }
    return 0;
}

// _getch has a key for us. Wine's _kbhit overlooks keys that give no
// character, so the named ones are looked for as well.
static int keyWaiting(void)
{
    return _kbhit() || namedKeyWaiting();
}

static void endIfAsked(void);

int readKey(long timeoutMs)
{
    fflush(stdout);
    startConsoleInput();
    const long start = clockMillis();
    for (;;) {
        endIfAsked();
        if (windowResized())
            return KEY_RESIZE;
        if (keyWaiting())
            return takeKey();
        const long left = timeoutMs - (clockMillis() - start);
        if (timeoutMs >= 0 && left <= 0)
            return KEY_NONE;
        Sleep((DWORD)(timeoutMs < 0 || left > WAIT_SLICE_MS ? WAIT_SLICE_MS : left));
    }
}

int interactiveConsole(void)
{
    DWORD mode;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
           GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

// The console's own input takes the place of standard input, as _getch
// reads it whatever standard input is.
int keysFromConsole(void)
{
    DWORD mode;
    if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode))
        return 1;
    const HANDLE console = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return 0;
    return SetStdHandle(STD_INPUT_HANDLE, console) != 0;
}

long clockMillis(void)
{
    return (long)clock();
}

int consoleInForeground(void)
{
    return 1;  // a console window has no background jobs
}

void consoleQuietInBackground(void)
{
    // Nothing to keep back: a console window has no background jobs.
}

// The row (0-based) the cursor goes to on Ctrl-C, Ctrl-Break or a closed
// window; 0 leaves it where it is.
static volatile LONG leaveRow;
// Ctrl-C or Ctrl-Break came: the key wait ends the process.
static volatile LONG endAsked;

static void placeCursorBelowText(void)
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    const LONG row = leaveRow;
    if (row > 0 && GetConsoleScreenBufferInfo(out, &info)) {
        const int last = info.dwSize.Y - 1;
        COORD at = {0, (SHORT)(row <= last ? row : last)};
        SetConsoleCursorPosition(out, at);
        DWORD written;
        if (row > last)
            WriteConsoleA(out, "\n", 1, &written, nullptr);
    }
}

// In the key wait, between frames: nothing of a frame is drawn after the
// cursor is placed, and the process ends as Ctrl-C ends it.
static void endIfAsked(void)
{
    if (endAsked) {
        placeCursorBelowText();
        ExitProcess(STATUS_CONTROL_C_EXIT);
    }
}

// Runs on a thread of its own, while the program's thread may be drawing:
// Ctrl-C and Ctrl-Break are left to the key wait, which comes between
// frames (a second one ends the process at once, should it not come). A
// closed window ends the process when this returns: the cursor is placed
// from here, and the default handler ends the process.
static BOOL WINAPI leaveBelowText(DWORD event)
{
    const int keyed = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    if (leaveRow > 0 && keyed && InterlockedExchange(&endAsked, 1) == 0)
        return TRUE;
    placeCursorBelowText();
    return FALSE;
}

void consoleLeaveBelow(int row)
{
    static int handled;
    if (!handled) {
        handled = 1;
        SetConsoleCtrlHandler(leaveBelowText, TRUE);
    }
    leaveRow = row;
}
