#ifndef COMPANION_WATCH_KEYS_H
#define COMPANION_WATCH_KEYS_H

// The keys of watch, what each does, and the paces of play.

enum WatchAction {
    DO_NOTHING,
    NEXT_STEP,
    PREVIOUS_STEP,
    HUNDRED_ON,
    HUNDRED_BACK,
    FIRST_STEP,
    LAST_STEP,
    NEXT_SOLUTION,
    PREVIOUS_SOLUTION,
    NEXT_DEAD_END,
    PREVIOUS_DEAD_END,
    GO_TO_STEP,
    PLAY_OR_PAUSE,
    FASTER,
    SLOWER,
    TOGGLE_MARKS,
    SHOW_KEYS,
    QUIT,
};

// The action of a key code from readKey.
WatchAction actionOfKey(int key);

// 1 for the actions that move to another step, which pause play.
int navigates(WatchAction action);

// The key list, a line a key, as `?` and --help show it; every line fits the
// 79 columns a view writes on an 80-column screen.
#define WATCH_KEY_LIST                                                                  \
    "  Right, l, Enter       next step\n"                                               \
    "  Left, h, Backspace    previous step\n"                                           \
    "  Page Down, Page Up    100 steps on, 100 back\n"                                  \
    "  Home, End             step 0, the last step\n"                                   \
    "  n, N                  next, previous solution step\n"                            \
    "  d, D                  next, previous dead end: a cell that admits no digit\n"    \
    "  g                     go to a step: its number, then Enter (Escape cancels)\n"   \
    "  Space                 play, pause (any key above pauses too)\n"                  \
    "  +, -                  faster, slower: a step every 10, 5 or 2 seconds, 1 to\n"   \
    "                        1000 steps a second, as fast as the terminal takes\n"      \
    "  m                     marks on the board, on and off: the step's cell, the\n"    \
    "                        cells that refuse its digits, the cell of a dead end\n"    \
    "  ?                     this list (play is paused while it is open)\n"            \
    "  q, Escape             quit; q or Escape also stops a long walk to a step\n"

// Paces of play, slowest first, as milliseconds a step: from a step every
// 10 seconds to 1000 steps a second, and last "as fast as the terminal
// takes" (0).
enum { PACE_COUNT = 14, PACE_DEFAULT = 5, PACE_FASTEST = PACE_COUNT - 1 };
long msPerStep(int pace);

#endif
