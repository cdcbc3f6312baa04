// The moves through the search: to a step, the last step, a solution or a
// dead end. A move to a step not reached yet walks there first, a slice a
// tick; the count walks ahead the same way while nothing else is asked.

#include "watch_parts.h"

#include <inttypes.h>
#include <stdarg.h>
#include <stdio.h>

namespace {

// A long walk says how far it has got this often, from when it has taken this long.
const long PROGRESS_MS = 100;
// The count's progress on the status, at most this often.
const long COUNT_SHOWN_MS = 250;

WatchGoal moveGoal(const Move *move, int64_t budget)
{
    const int64_t none = INT64_MAX;
    switch (move->kind) {
    case MOVE_TO_STEP: return goalStep(move->n);
    case MOVE_TO_LAST: return goalStep(budget);
    case MOVE_TO_SOLUTION: return WatchGoal{none, move->n, none};
    case MOVE_TO_DEAD_END: return WatchGoal{none, none, move->n};
    }
    return goalStep(0);
}

void goalWords(const Move *move, char *out, size_t room)
{
    switch (move->kind) {
    case MOVE_TO_STEP: snprintf(out, room, "step %" PRId64, move->n); return;
    case MOVE_TO_LAST: snprintf(out, room, "the last step"); return;
    case MOVE_TO_SOLUTION: snprintf(out, room, "solution %" PRId64, move->n); return;
    case MOVE_TO_DEAD_END: snprintf(out, room, "dead end %" PRId64, move->n); return;
    }
}

// To the step asked, or the nearest end of the search; at an end already,
// a note says so.
Drawing toStep(WatchControl *c, WatchModel *m, int64_t asked)
{
    int64_t step = asked < 0 ? 0 : asked;
    if (step > modelFurthest(m))
        step = modelFurthest(m);
    const int64_t at = m->shown.facts.step;
    if (step != at)
        return showStep(m, step);
    if (atTheLastStep(m) && asked >= at)
        setNote(c, "this is the last step");
    else if (at == 0 && asked <= at)
        setNote(c, "this is step 0, the first");
    return DRAW_TEXT;
}

Drawing toLast(WatchControl *c, WatchModel *m)
{
    const int64_t at = m->shown.facts.step;
    const Drawing d = toStep(c, m, modelFurthest(m));
    if (!modelComplete(m)) {
        c->count = COUNT_AT_BUDGET;
        if (at == modelFurthest(m))
            setNote(c, "the count stopped here; Right and g go further");
    }
    return d;
}

Drawing toLandmark(WatchControl *c, WatchModel *m, const Move *move)
{
    const int solution = move->kind == MOVE_TO_SOLUTION;
    if (solution ? modelShowSolution(m, move->n) : modelShowDeadEnd(m, move->n))
        return DRAW_STEP;
    setNote(c, "no %s %s this step", solution ? "solution" : "dead end", move->back ? "before" : "after");
    return DRAW_TEXT;
}

// The walk ahead has reached the move's goal, or the end of the search.
Drawing makeMove(WatchControl *c, WatchModel *m, const Move *move)
{
    switch (move->kind) {
    case MOVE_TO_STEP: return toStep(c, m, move->n);
    case MOVE_TO_LAST: return toLast(c, m);
    case MOVE_TO_SOLUTION:
    case MOVE_TO_DEAD_END: return toLandmark(c, m, move);
    }
    return DRAW_NOTHING;
}

}  // namespace

void setNote(WatchControl *c, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(c->note, sizeof c->note, format, arguments);
    va_end(arguments);
}

int atTheLastStep(const WatchModel *m)
{
    return modelComplete(m) && m->shown.facts.step == modelFurthest(m);
}

int counting(const WatchControl *c, const WatchModel *m)
{
    return !modelComplete(m) && c->count == COUNT_UNDER_WAY;
}

Drawing showStep(WatchModel *m, int64_t step)
{
    if (step == m->shown.facts.step)
        return DRAW_NOTHING;
    modelShow(m, step);
    return DRAW_STEP;
}

Drawing countOn(WatchControl *c, WatchModel *m, long now)
{
    const WatchGoal goal = goalStep(c->budget);
    modelExtend(m, &goal, SLICE_STEPS);
    if (!modelComplete(m) && modelFurthest(m) >= c->budget)
        c->count = COUNT_AT_BUDGET;
    if (counting(c, m) && now - c->countShownMs < COUNT_SHOWN_MS)
        return DRAW_NOTHING;
    c->countShownMs = now;
    return DRAW_TEXT;
}

Drawing startMove(WatchControl *c, WatchModel *m, const Move *move, long now)
{
    if (move->kind == MOVE_TO_LAST && !modelComplete(m) && modelFurthest(m) < c->budget)
        c->count = COUNT_UNDER_WAY;  // End takes up a count that was stopped
    const WatchGoal goal = moveGoal(move, c->budget);
    if (modelExtend(m, &goal, SLICE_STEPS)) {
        const Drawing d = makeMove(c, m, move);
        return d > DRAW_TEXT ? d : DRAW_TEXT;
    }
    c->walk.on = 1;
    c->walk.move = *move;
    goalWords(move, c->walk.goal, sizeof c->walk.goal);
    c->walk.startMs = now;
    c->walk.shownMs = -1;
    return DRAW_TEXT;
}

Drawing walkOn(WatchControl *c, WatchModel *m, long now)
{
    const WatchGoal goal = moveGoal(&c->walk.move, c->budget);
    if (modelExtend(m, &goal, SLICE_STEPS)) {
        c->walk.on = 0;
        c->note[0] = '\0';  // its progress is over
        const Drawing d = makeMove(c, m, &c->walk.move);
        return d > DRAW_TEXT ? d : DRAW_TEXT;
    }
    LongWalk *const w = &c->walk;
    if (now - w->startMs < PROGRESS_MS || (w->shownMs >= 0 && now - w->shownMs < PROGRESS_MS))
        return DRAW_NOTHING;
    w->shownMs = now;
    setNote(c, "walking to %s: at step %" PRId64 " (q or Escape stops)", w->goal, modelFurthest(m));
    return DRAW_TEXT;
}

Drawing stopWalk(WatchControl *c, const WatchModel *m)
{
    c->walk.on = 0;
    c->count = COUNT_STOPPED;
    setNote(c, "walk stopped at step %" PRId64 "; End or g goes on from there", modelFurthest(m));
    return DRAW_TEXT;
}

int movePastTheEnd(WatchModel *m, const Move *move, int64_t budget)
{
    WatchGoal goal = moveGoal(move, budget);
    if (goal.step > budget)
        goal.step = budget;
    modelExtend(m, &goal, INT64_MAX);
    if (!modelComplete(m))
        return 0;  // not known within the budget
    if (move->kind == MOVE_TO_SOLUTION)
        return countedSolutions(m) < move->n;
    if (move->kind == MOVE_TO_DEAD_END)
        return countedDeadEnds(m) < move->n;
    return move->kind == MOVE_TO_STEP && move->n > modelFurthest(m);
}
