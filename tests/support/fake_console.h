#ifndef TESTS_FAKE_CONSOLE_H
#define TESTS_FAKE_CONSOLE_H

// A recording stand-in for the console operations, the key wait and the
// clock. Console calls on the handle it hands out are recorded, and also
// written into stdout as markers, so that a captured transcript shows text
// and console changes in the order they happened:
//   [at X,Y]            cursor moved (0-based)
//   [attr N]            attribute applied
//   [fill 'c' N]        N cells filled with a character
//   [fill attr A N]     N cells given attribute A
//   [key]               a key wait

#include "console_api.h"

struct FakeConsole {
    int handleRequests;     // calls of GetStdHandle
    int infoReads;          // calls of GetConsoleScreenBufferInfo
    int infoFails;          // make those calls fail
    COORD size;             // screen buffer size reported
    WORD attribute;         // attribute in force
    int sleeps;
    DWORD slept;
    const char *keys;       // scripted keys; when they run out the run ends with status 1
    long clockStep;         // clockMillis advances by this much per call
    long clockNow;
};

extern FakeConsole fake;

// Back to an 80 x 25 console in attribute 7 and no keys.
void fakeReset(void);

#endif
