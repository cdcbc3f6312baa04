#ifndef COMPANION_WATCH_TEXT_H
#define COMPANION_WATCH_TEXT_H

// The status beside the board: a fact a line, the lines reading one after
// the other as one sentence, then what the last key found, a long walk's
// progress or the digits typed after g:
//   step 84 of 383,
//   depth 12,
//   solutions 1 of 5,
//   dead ends 7 of 47,
//   playing 5 steps/s
// Before the search is counted to its end:
//   step 0 of more than 400000000
//   (counting stopped at the budget),
//   depth 0, ...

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
    const char *note;   // what the last key found or a long walk's progress, or null
};

// The status, its lines split at '\n'.
void statusText(const WatchModel *m, const StatusFacts *facts, char *out, size_t room);

// A pace in words: "5 steps/s", "1 step/s", "a step every 2 s", or at the
// fastest "the terminal's pace".
void paceWords(int pace, char *out, size_t room);

#endif
