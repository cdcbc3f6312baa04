#ifndef COMPANION_WATCH_PARTS_H
#define COMPANION_WATCH_PARTS_H

// The parts of watch's control beneath its one function (watch_control.cpp):
// the moves through the search, the count and long walks (watch_moves.cpp),
// and play (watch_play.cpp), which shows its steps through the moves. The
// moves call nothing of play or of the control.

#include "watch_control.h"

// The walk ahead goes this many steps a tick, counting or walking far: about
// a millisecond, so that keys are looked at often.
enum { SLICE_STEPS = 1 << 14 };

// watch_moves.cpp
void setNote(WatchControl *c, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
    ;
int atTheLastStep(const WatchModel *m);
int counting(const WatchControl *c, const WatchModel *m);
// The count goes on a slice; the text is due when it has news to show.
Drawing countOn(WatchControl *c, WatchModel *m, long now);
// Makes the move, or starts a long walk towards it when the walk ahead has
// not got there within a slice.
Drawing startMove(WatchControl *c, WatchModel *m, const Move *move, long now);
// A long walk goes on a slice, and makes its move once there.
Drawing walkOn(WatchControl *c, WatchModel *m, long now);
// q or Escape: the walk stops where it got to, and the count with it.
Drawing stopWalk(WatchControl *c, const WatchModel *m);
// Shows a step that has been reached; DRAW_STEP when it is another.
Drawing showStep(WatchModel *m, int64_t step);

// watch_play.cpp
Drawing playOrPause(WatchControl *c, const WatchModel *m, long now);
Drawing changePace(WatchControl *c, const WatchModel *m, int faster, long now);
void startPlaying(WatchControl *c, const WatchModel *m, long now);
// The step due by now, when play is on, is shown.
Drawing playOn(WatchControl *c, WatchModel *m, long now);
long msUntilNextStep(const WatchControl *c, const WatchModel *m, long now);

#endif
