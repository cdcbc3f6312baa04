// Play: a step at a time at a pace, by the clock, or as fast as the terminal
// takes: a step a tick while the screen is watch's, none while it is the
// shell's.

#include "watch_parts.h"

#include <stdint.h>

namespace {

// The step due at now: one on at the terminal's pace, or the clock's.
int64_t stepDue(const WatchControl *c, const WatchModel *m, long now)
{
    const long ms = msPerStep(c->play.pace);
    if (ms == 0)
        return m->shown.facts.step + (c->hidden ? 0 : 1);
    return c->play.startStep + (int64_t)(now - c->play.startMs) / ms;
}

void sayPace(WatchControl *c)
{
    char pace[32];
    paceWords(c->play.pace, pace, sizeof pace);
    if (msPerStep(c->play.pace) == 0)
        setNote(c, "Space plays as fast as the terminal takes");
    else
        setNote(c, "Space plays %s%s", msPerStep(c->play.pace) > 1000 ? "" : "at ", pace);
}

}  // namespace

void startPlaying(WatchControl *c, const WatchModel *m, long now)
{
    c->play.on = 1;
    c->play.startMs = now;
    c->play.startStep = m->shown.facts.step;
}

Drawing playOrPause(WatchControl *c, const WatchModel *m, long now)
{
    if (c->play.on)
        c->play.on = 0;
    else if (atTheLastStep(m))
        setNote(c, "this is the last step: Home goes back to step 0");
    else
        startPlaying(c, m, now);
    return DRAW_TEXT;
}

Drawing changePace(WatchControl *c, const WatchModel *m, int faster, long now)
{
    if (faster && c->play.pace < PACE_FASTEST)
        ++c->play.pace;
    else if (!faster && c->play.pace > 0)
        --c->play.pace;
    if (c->play.on)
        startPlaying(c, m, now);  // the new pace counts from now
    else
        sayPace(c);
    return DRAW_TEXT;
}

Drawing playOn(WatchControl *c, WatchModel *m, long now)
{
    const int64_t due = stepDue(c, m, now);
    if (!c->play.on || due <= m->shown.facts.step)
        return DRAW_NOTHING;
    if (due > modelFurthest(m)) {
        const WatchGoal goal = goalStep(due);
        modelExtend(m, &goal, INT64_MAX);  // the few steps of the pace
    }
    const Drawing d = showStep(m, due < modelFurthest(m) ? due : modelFurthest(m));
    if (atTheLastStep(m))
        c->play.on = 0;
    return d > DRAW_TEXT ? d : DRAW_TEXT;
}

long msUntilNextStep(const WatchControl *c, const WatchModel *m, long now)
{
    const long ms = msPerStep(c->play.pace);
    if (ms == 0)
        return c->hidden ? -1 : 0;
    const int64_t next = m->shown.facts.step + 1 - c->play.startStep;
    const long due = c->play.startMs + (long)(next * ms);
    return due > now ? due - now : 0;
}
