// Play: a step at a time at a pace of steps a second, by the clock, or as
// fast as the terminal takes.

#include "runtime.h"
#include "watch_keys.h"
#include "watch_state.h"

#include <inttypes.h>

namespace {

void setPaceNote(Session *s)
{
    const int pace = stepsPerSecond(s->pace);
    if (pace == 0)
        s->note = "Space plays as fast as the terminal takes";
    else
        setNote(s, pace == 1 ? "Space plays at %" PRId64 " step/s" : "Space plays at %" PRId64 " steps/s", pace);
}

}  // namespace

void startPlaying(Session *s)
{
    s->playing = 1;
    s->playStartMs = clockMillis();
    s->playStartStep = s->model->shown.facts.step;
}

// The step due now while playing: one on at the terminal's pace, or the
// clock's at a pace of steps a second.
int64_t stepDue(const Session *s, long now)
{
    const int pace = stepsPerSecond(s->pace);
    if (pace == 0)
        return s->model->shown.facts.step + 1;
    return s->playStartStep + (int64_t)(now - s->playStartMs) * pace / 1000;
}

long msUntilNextStep(const Session *s, long now)
{
    const int pace = stepsPerSecond(s->pace);
    if (pace == 0)
        return 0;
    const int64_t next = s->model->shown.facts.step + 1 - s->playStartStep;
    const long due = s->playStartMs + (long)((next * 1000 + pace - 1) / pace);
    return due > now ? due - now : 0;
}

void playOn(Session *s, int64_t step)
{
    if (step > modelFurthest(s->model)) {
        const WatchGoal goal = goalStep(step);
        modelExtend(s->model, &goal, INT64_MAX);  // a few steps at the pace
    }
    goTo(s, step);
    if (atTheLastStep(s))
        s->playing = 0;
    redraw(s, DRAW_TEXT);
}

void changePace(Session *s, int faster)
{
    if (faster && s->pace < PACE_FASTEST)
        ++s->pace;
    else if (!faster && s->pace > 0)
        --s->pace;
    if (s->playing)
        startPlaying(s);  // the new pace counts from now
    else
        setPaceNote(s);
}
