#ifndef COMPANION_WATCH_CONTROL_H
#define COMPANION_WATCH_CONTROL_H

// watch's rules, as one function of the session's state and what happens:
// a key, a tick of the clock, a resize, the screen lost to the shell or given
// back. It moves through the model, changes the state and says what is to be
// drawn; it reads no key, reads no clock and draws nothing, so the rules run
// in-process over a clock of the caller's. The session's loop reads the keys
// and the clock and draws what this says.

#include "watch_keys.h"
#include "watch_model.h"
#include "watch_text.h"

#include <stdint.h>

// What is to be drawn, each kind taking in the ones before it: the text
// beside and below the board, the whole step, the screen blanked first.
enum Drawing { DRAW_NOTHING, DRAW_TEXT, DRAW_STEP, DRAW_ALL };

enum InputKind {
    INPUT_KEY,     // a key from readKey
    INPUT_TICK,    // time passes: play, the count and a long walk go on
    INPUT_RESIZE,  // the window has this size now, and the screen must be drawn again
    INPUT_HIDDEN,  // the screen is the shell's: watch is a background job
    INPUT_SHOWN,   // the screen is watch's again
};

struct WatchInput {
    InputKind kind;
    long now;           // the clock, in milliseconds
    int key;            // INPUT_KEY
    int columns, rows;  // INPUT_RESIZE
};

enum MoveKind { MOVE_TO_STEP, MOVE_TO_LAST, MOVE_TO_SOLUTION, MOVE_TO_DEAD_END };

// A move through the search: to step n, to the last step, or to the n-th
// solution or dead end (from 1).
struct Move {
    MoveKind kind;
    int64_t n;
    int back;  // made by a key that goes back: a move that cannot be made says "before"
};

struct Play {
    int on;
    int pace;  // watch_keys.h
    long startMs;  // the pace counts from this time and step
    int64_t startStep;
};

// A move to a step the walk ahead has not reached: it walks there a slice a
// tick, and the move is made once it gets there.
struct LongWalk {
    int on;
    Move move;
    char goal[48];  // "step 5000", "the last step", for its progress
    long startMs;
    long shownMs;  // when its progress was last said; -1 before
};

enum { KEYS_HELD = 64, NOTE_ROOM = 96, TYPED_ROOM = 19 };

enum WatchScreen { SHOWS_STEP, SHOWS_KEYS, SHOWS_TOO_SMALL };

struct WatchControl {
    int64_t budget;  // how far the count goes by itself
    CountState count;
    long countShownMs;
    int columns, rows;
    int hidden;
    int keysShown;
    int playAfterKeys;  // play was on when the key list opened
    Play play;
    int typing;  // the digits of g
    char typed[TYPED_ROOM];
    char note[NOTE_ROOM];  // what the last key found; "" when nothing
    int marks;
    LongWalk walk;
    int held[KEYS_HELD];  // keys that came during a long walk, taken in order when it ends
    int heldCount;
    int quit;
};

// Starts on the step the model shows, counts a first slice (a short search is
// whole before its first frame), and makes the opening move, when given.
Drawing controlStart(WatchControl *c, WatchModel *m, int64_t budget, const Move *opening, long now, int columns,
                     int rows);

// The one function of the rules: the new state, and what to draw.
Drawing controlUpdate(WatchControl *c, WatchModel *m, const WatchInput *input);

// How long the loop may wait for a key before the next tick: 0 for a tick
// at once, -1 for as long as it takes.
long controlWait(const WatchControl *c, const WatchModel *m, long now);

WatchScreen controlScreen(const WatchControl *c);

// What the status says beside the board.
StatusFacts controlStatus(const WatchControl *c);

// Walks ahead towards the move's goal, no further than the budget; 1 when
// the search ends before the goal: a move past its end.
int movePastTheEnd(WatchModel *m, const Move *move, int64_t budget);

#endif
