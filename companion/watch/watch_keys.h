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
    GO_TO_STEP,
    PLAY_OR_PAUSE,
    FASTER,
    SLOWER,
    SHOW_KEYS,
    QUIT,
};

// The action of a key code from readKey.
WatchAction actionOfKey(int key);

// 1 for the actions that move to another step, which pause play.
int navigates(WatchAction action);

// The key list, a line a key, as `?` and --help show it.
#define WATCH_KEY_LIST                                                                  \
    "  Right, l, Enter       next step\n"                                               \
    "  Left, h, Backspace    previous step\n"                                           \
    "  Page Down, Page Up    100 steps on, 100 back\n"                                  \
    "  Home, End             step 0, the last step\n"                                   \
    "  n, N                  next, previous solution step\n"                            \
    "  d                     next dead end: a step whose cell admits no digit\n"        \
    "  g                     go to a step: its number, then Enter (Escape cancels)\n"   \
    "  Space                 play, pause (any key above pauses too)\n"                  \
    "  +, -                  faster, slower: 1 to 1000 steps a second, then as\n"       \
    "                        fast as the terminal takes\n"                              \
    "  ?                     this list\n"                                               \
    "  q, Escape             quit; q or Escape also stops a long walk to a step\n"

// Paces of play, slowest first: steps a second, and last "as fast as the
// terminal takes" (0).
enum { PACE_COUNT = 11, PACE_DEFAULT = 2, PACE_FASTEST = PACE_COUNT - 1 };
int stepsPerSecond(int pace);

#endif
