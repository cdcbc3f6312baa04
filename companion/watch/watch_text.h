#ifndef COMPANION_WATCH_TEXT_H
#define COMPANION_WATCH_TEXT_H

// The text under the board: a status line, then what the step shown does in
// the trace's words.

#include "watch_model.h"

#include <stddef.h>

enum CountState {
    COUNT_UNDER_WAY,   // the walk ahead goes on counting while keys are awaited
    COUNT_AT_BUDGET,   // it stopped where check stops counting
    COUNT_STOPPED,     // q or Escape stopped it
};

struct StatusFacts {
    CountState count;  // until the search is complete
    int playing;
    int pace;           // watch_keys.h
    const char *typed;  // the digits typed after g, or null when g is not pressed
    const char *note;   // what the last key found, or null
};

// The status line:
//   step 84 of 383, depth 12, solutions 1 of 5, dead ends 7 of 47, playing 5 steps/s
//   step 0 of more than 50000000 (counting stopped at the budget), depth 0, solutions 0 of 1 or more, ...
void statusLine(const WatchModel *m, const StatusFacts *facts, char *out, size_t room);

// The status line, a line break, and the words of the step shown.
void watchText(const WatchModel *m, const StatusFacts *facts, char *out, size_t room);

// What a long walk has reached, for the status line while it goes on.
void progressLine(const char *goal, int64_t reached, char *out, size_t room);

#endif
