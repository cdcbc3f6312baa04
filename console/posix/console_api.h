#ifndef CONSOLE_API_H
#define CONSOLE_API_H

// The console operations the console module relies on, provided on POSIX
// terminals by our own layer (vt_console.cpp) under the names, types and
// argument orders that the module uses on Windows. Only the parts the module
// reads are here.

#include <stdint.h>

typedef void *HANDLE;
typedef int BOOL;
typedef char CHAR;
typedef int16_t SHORT;
typedef uint16_t WORD;
typedef uint32_t DWORD;

struct COORD {
    SHORT X;
    SHORT Y;
};

struct CONSOLE_SCREEN_BUFFER_INFO {
    COORD dwSize;       // columns and rows of the screen buffer
    WORD wAttributes;   // attribute of the text written next
};

#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

HANDLE GetStdHandle(DWORD which);
BOOL GetConsoleScreenBufferInfo(HANDLE console, CONSOLE_SCREEN_BUFFER_INFO *info);
BOOL FillConsoleOutputCharacterA(HANDLE console, CHAR c, DWORD cells, COORD start, DWORD *written);
BOOL FillConsoleOutputAttribute(HANDLE console, WORD attr, DWORD cells, COORD start, DWORD *written);
BOOL SetConsoleCursorPosition(HANDLE console, COORD at);
BOOL SetConsoleTextAttribute(HANDLE console, WORD attr);
void Sleep(DWORD ms);

#endif
