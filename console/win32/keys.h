#ifndef WIN32_KEYS_H
#define WIN32_KEYS_H

// Key codes from what msvcrt's _getch gives: one code for an ordinary key,
// two (0 or 0xE0, then the key's scan code) for arrow and function keys.
// The second code is there at once; a 0xE0 with none after it is a
// character of the console's code page (an accented letter in some).

enum { NO_SECOND_CODE = -1 };

// 1 when this first code may be followed by a second that names the key.
int getchLeadsTwoCodes(int first);

// The key's code from _getch's first code and the second that followed it
// at once, or NO_SECOND_CODE.
int keyOfGetch(int first, int second);

#endif
