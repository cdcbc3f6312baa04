/*
 * Replaces the console calls, the key wait and the clock with versions that work on the shared
 * fake record. GetStdHandle hands out the address of a private token only for the output handle,
 * and each console call does nothing and returns 0 on any other handle. Accepted console changes
 * are printed into stdout as bracketed markers, so they interleave with the program's own text.
 * getKey reads through fake.keys, which fakeReset points at an empty script.
 */
#include "fake_console.h"

#include "runtime.h"

#include <stdio.h>
#include <stdlib.h>

FakeConsole fake;
static char consoleToken;

void fakeReset(void)
{
    fake = FakeConsole{};
    fake.size = {80, 25};
    fake.attribute = 7;
    fake.keys = "";
}

static int isConsole(HANDLE console)
{
    return console == &consoleToken;
}

HANDLE GetStdHandle(DWORD which)
{
    ++fake.handleRequests;
    return which == STD_OUTPUT_HANDLE ? &consoleToken : INVALID_HANDLE_VALUE;
}

BOOL GetConsoleScreenBufferInfo(HANDLE console, CONSOLE_SCREEN_BUFFER_INFO *info)
{
    ++fake.infoReads;
    // A failed read still counts in infoReads, so a test can see how often the size was sought.
    if (!isConsole(console) || fake.infoFails)
        return 0;
    info->dwSize = fake.size;
    info->wAttributes = fake.attribute;
    return 1;
}

BOOL FillConsoleOutputCharacterA(HANDLE console, CHAR c, DWORD cells, COORD start, DWORD *written)
{
    if (!isConsole(console))
        return 0;
    *written = cells;
    printf("[fill '%c' %lu from %d,%d]", c, (unsigned long)cells, start.X, start.Y);
    return 1;
}

BOOL FillConsoleOutputAttribute(HANDLE console, WORD attr, DWORD cells, COORD start, DWORD *written)
{
    if (!isConsole(console))
        return 0;
    *written = cells;
    printf("[fill attr %u %lu from %d,%d]", attr, (unsigned long)cells, start.X, start.Y);
    return 1;
}

BOOL SetConsoleCursorPosition(HANDLE console, COORD at)
{
    if (!isConsole(console))
        return 0;
    printf("[at %d,%d]", at.X, at.Y);
    return 1;
}

BOOL SetConsoleTextAttribute(HANDLE console, WORD attr)
{
    if (!isConsole(console))
        return 0;
    fake.attribute = attr;
    printf("[attr %u]", attr);
    return 1;
}

void Sleep(DWORD ms)
{
    ++fake.sleeps;
    fake.slept = ms;
}

int getKey(void)
{
    printf("[key]");
    if (*fake.keys == '\0')
        exit(1);  // as the real layer ends a run whose input is at its end
    return (unsigned char)*fake.keys++;
}

long clockMillis(void)
{
    // The clock moves before it is read: with a step of 10 from 0, the calls give 10, 20, 30.
    fake.clockNow += fake.clockStep;
    return fake.clockNow;
}

void clampToDrawable(int *, int *)
{
    // The fake keeps every cell of any window.
}
