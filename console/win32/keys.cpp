// Key codes from msvcrt's _getch.

#include "keys.h"

#include "runtime.h"

int getchLeadsTwoCodes(int first)
{
    return first == 0 || first == 0xe0;
}

// The scan codes of the keys with names, from the keypad or from the block
// beside it (same codes, behind 0 or 0xE0).
static int keyOfScanCode(int code)
{
    switch (code) {
    case 0x48: return KEY_UP;         // 'H'
    case 0x50: return KEY_DOWN;       // 'P'
    case 0x4d: return KEY_RIGHT;      // 'M'
    case 0x4b: return KEY_LEFT;       // 'K'
    case 0x49: return KEY_PAGE_UP;    // 'I'
    case 0x51: return KEY_PAGE_DOWN;  // 'Q'
    case 0x47: return KEY_HOME;       // 'G'
    case 0x4f: return KEY_END;        // 'O'
    }
    return KEY_OTHER;
}

int keyOfGetch(int first, int second)
{
    if (getchLeadsTwoCodes(first) && second != NO_SECOND_CODE)
        return keyOfScanCode(second);
    if (first == '\b' || first == 0x7f)  // 0x7f: Ctrl with Backspace
        return KEY_BACKSPACE;
    if (first == '\r' || first == '\n')  // '\n': Ctrl with Enter
        return KEY_ENTER;
    return first;
}
