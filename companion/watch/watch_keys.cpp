/*
 * Maps key codes from readKey to watch actions, tells which actions count as moves, and turns a
 * pace index into milliseconds per step.
 */
#include "watch_keys.h"

#include "runtime.h"

WatchAction actionOfKey(int key)
{
    switch (key) {
    case KEY_RIGHT: case 'l': case KEY_ENTER: return NEXT_STEP;
    case KEY_LEFT: case 'h': case KEY_BACKSPACE: return PREVIOUS_STEP;
    case KEY_PAGE_DOWN: return HUNDRED_ON;
    case KEY_PAGE_UP: return HUNDRED_BACK;
    case KEY_HOME: return FIRST_STEP;
    case KEY_END: return LAST_STEP;
    case 'n': return NEXT_SOLUTION;
    case 'N': return PREVIOUS_SOLUTION;
    case 'd': return NEXT_DEAD_END;
    case 'D': return PREVIOUS_DEAD_END;
    case 'g': return GO_TO_STEP;
    case ' ': return PLAY_OR_PAUSE;
    case '+': return FASTER;
    case '-': return SLOWER;
    case 'm': return TOGGLE_MARKS;
    case '?': return SHOW_KEYS;
    case 'q': case KEY_ESCAPE: return QUIT;
    }
    return DO_NOTHING;
}

int navigates(WatchAction action)
{
    // This is a range test over the enum's order, so every action declared from NEXT_STEP to
    // GO_TO_STEP counts, including any new action placed between them.
    return action >= NEXT_STEP && action <= GO_TO_STEP;
}

long msPerStep(int pace)
{
    static const long paces[PACE_COUNT] = {10000, 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1, 0};
    // The pace indexes the table directly, so callers keep it from 0 to PACE_FASTEST; for example
    // PACE_DEFAULT, 5, gives 200 ms a step.
    return paces[pace];
}
