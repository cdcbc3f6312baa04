#ifndef COMPANION_WATCH_STATE_H
#define COMPANION_WATCH_STATE_H

// What a watch session holds between keys, shared by its parts: the loop
// that takes keys and draws (watch_session.cpp), the moves through the
// search (watch_moves.cpp) and play (watch_play.cpp).

#include "watch_model.h"
#include "watch_text.h"

#include <stdint.h>

enum Drawing { DRAW_NOTHING, DRAW_TEXT, DRAW_STEP, DRAW_ALL };
enum ScreenShown { SHOWS_STEP, SHOWS_KEYS, SHOWS_TOO_SMALL };

struct Session {
    WatchModel *model;
    int64_t budget;
    CountState count;
    int columns, rows;
    ScreenShown screen;
    int lastRow;  // the last row drawn
    Drawing drawing;
    int keysShown;  // the key list is on screen
    int playing;
    int pace;
    long playStartMs;
    int64_t playStartStep;
    int typing;  // the digits of g
    char typed[19];
    const char *note;
    char noteRoom[96];
    long countShownMs;
    int quit;
};

// watch_session.cpp: what is to be drawn before the next key wait, at least
// d; and the drawing itself, at once.
void redraw(Session *s, Drawing d);
void draw(Session *s);
void setNote(Session *s, const char *format, int64_t value);

// watch_moves.cpp: to a step (past the end of the search, the last), to the
// last step, to the next or previous solution, to the next dead end. A move
// that cannot be made leaves a note that says why.
void goTo(Session *s, int64_t step);
void goToLast(Session *s);
void nextSolution(Session *s);
void previousSolution(Session *s);
void nextDeadEnd(Session *s);
int atTheLastStep(const Session *s);
// The count goes on, for a slice of time, while keys are awaited.
int counting(const Session *s);
void countOn(Session *s);

// watch_play.cpp
void startPlaying(Session *s);
void changePace(Session *s, int faster);
// The step due now, and how long until the next is due.
int64_t stepDue(const Session *s, long now);
long msUntilNextStep(const Session *s, long now);
void playOn(Session *s, int64_t step);

#endif
