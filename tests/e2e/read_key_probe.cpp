// A test-only program for readKey: it says, one numbered line each, what the
// console looks like and what each call of readKey returns, and on a few keys
// calls it in other ways:
//   z  readKey(0) at once
//   p  says "polling", waits until standard input has a byte, then readKey(0)
//   d  readKey(-1) for a key, then readKey(0) until it gives KEY_NONE
//   t  readKey(20)
//   w  says "waiting", then readKey(60000)
//   q  ends with status 0

#include "runtime.h"

#include <poll.h>
#include <stdio.h>
#include <unistd.h>

static int lines;

static void say(const char *what, int value)
{
    printf("%d: %s %d\n", ++lines, what, value);
}

static void saySize(const char *what)
{
    int columns, rows;
    windowSize(&columns, &rows);
    printf("%d: %s %dx%d\n", ++lines, what, columns, rows);
}

static void waitForInput(void)
{
    say("polling", 0);
    fflush(stdout);
    struct pollfd input = {STDIN_FILENO, POLLIN, 0};
    while (poll(&input, 1, -1) != 1) {
    }
}

static void drain(void)
{
    int key;
    do
        key = readKey(-1);
    while (key == KEY_RESIZE);
    say("first", key);
    while ((key = readKey(0)) != KEY_NONE)
        say("drained", key);
    say("drained all", 0);
}

int main()
{
    say("interactive", interactiveConsole());
    saySize("size");
    for (;;) {
        const int key = readKey(-1);
        if (key == KEY_RESIZE) {
            saySize("resize");
            continue;
        }
        say("key", key);
        switch (key) {
        case 'q':
            return 0;
        case 'z':
            say("now", readKey(0));
            break;
        case 'p':
            waitForInput();
            say("now", readKey(0));
            break;
        case 'd':
            drain();
            break;
        case 't':
            say("soon", readKey(20));
            break;
        case 'w':
            say("waiting", 0);
            say("soon", readKey(60000));
            break;
        }
    }
}
