// The moves through the search: to a step, the last step, a solution or a
// dead end. A move to a step not yet reached walks there first, saying how
// far it has got when that takes a while; q or Escape stops the walk.

#include "runtime.h"
#include "watch_state.h"
#include "watch_view.h"

#include <inttypes.h>
#include <stdio.h>

namespace {

// The count ahead walks in slices between looks at the keys.
const long SLICE_MS = 10;
const int64_t SLICE_STEPS = 1 << 16;
// A long walk says how far it has got this often, from when it has taken this long.
const long PROGRESS_MS = 100;
// The count's progress on the status line, at most this often.
const long COUNT_SHOWN_MS = 250;

// Walks ahead to the goal, saying how far it has got when that takes a
// while; q or Escape stops it, and the count with it. 1 when it got there.
int walkFar(Session *s, const WatchGoal *goal, const char *goalWords)
{
    char progress[160];
    const long start = clockMillis();
    long shown = start;
    while (!modelExtend(s->model, goal, SLICE_STEPS)) {
        const long now = clockMillis();
        if (now - shown >= PROGRESS_MS && s->screen == SHOWS_STEP) {
            shown = now;
            progressLine(goalWords, modelFurthest(s->model), progress, sizeof progress);
            viewText(progress, s->columns, s->rows);
        }
        const int key = readKey(0);
        if (key == 'q' || key == KEY_ESCAPE) {
            s->count = COUNT_STOPPED;
            setNote(s, "walk stopped at step %" PRId64 "; End or g goes on from there", modelFurthest(s->model));
            redraw(s, DRAW_TEXT);
            return 0;
        }
        if (key == KEY_RESIZE) {
            windowSize(&s->columns, &s->rows);
            redraw(s, DRAW_ALL);
            draw(s);
        }
    }
    redraw(s, DRAW_TEXT);
    return 1;
}

}  // namespace

int atTheLastStep(const Session *s)
{
    return modelComplete(s->model) && s->model->shown.facts.step == modelFurthest(s->model);
}

int counting(const Session *s)
{
    return !modelComplete(s->model) && s->count == COUNT_UNDER_WAY;
}

// Shows the step, walking there first when it lies ahead; past the end of
// the search, the last step.
void goTo(Session *s, int64_t asked)
{
    int64_t step = asked < 0 ? 0 : asked;
    if (step > modelFurthest(s->model) && !modelComplete(s->model)) {
        char words[48];
        snprintf(words, sizeof words, "step %" PRId64, step);
        const WatchGoal goal = goalStep(step);
        if (!walkFar(s, &goal, words))
            return;
    }
    if (step > modelFurthest(s->model))
        step = modelFurthest(s->model);
    const int64_t at = s->model->shown.facts.step;
    if (step != at) {
        modelShow(s->model, step);
        redraw(s, DRAW_STEP);
    } else if (atTheLastStep(s) && asked >= at) {
        s->note = "this is the last step";
    } else if (at == 0 && asked <= at) {
        s->note = "this is step 0, the first";
    }
}

void goToLast(Session *s)
{
    if (!modelComplete(s->model) && modelFurthest(s->model) < s->budget) {
        s->count = COUNT_UNDER_WAY;
        const WatchGoal goal = goalStep(s->budget);
        if (!walkFar(s, &goal, "the last step"))
            return;
    }
    const int64_t at = s->model->shown.facts.step;
    goTo(s, modelFurthest(s->model));
    if (!modelComplete(s->model)) {
        s->count = COUNT_AT_BUDGET;
        if (at == modelFurthest(s->model))
            s->note = "the count stopped here; Right and g go further";
    }
}

void nextSolution(Session *s)
{
    const int64_t n = shownSolutions(s->model) + 1;
    const WatchGoal goal = {INT64_MAX, n, INT64_MAX};
    if (!walkFar(s, &goal, "the next solution"))
        return;
    if (modelShowSolution(s->model, n))
        redraw(s, DRAW_STEP);
    else
        s->note = "no solution after this step";
}

void previousSolution(Session *s)
{
    const int64_t n = shownSolutions(s->model) - s->model->shown.facts.solution;
    if (modelShowSolution(s->model, n))
        redraw(s, DRAW_STEP);
    else
        s->note = "no solution before this step";
}

void nextDeadEnd(Session *s)
{
    const int64_t n = shownDeadEnds(s->model) + 1;
    const WatchGoal goal = {INT64_MAX, INT64_MAX, n};
    if (!walkFar(s, &goal, "the next dead end"))
        return;
    if (modelShowDeadEnd(s->model, n))
        redraw(s, DRAW_STEP);
    else
        s->note = "no dead end after this step";
}

// The count walks ahead for a slice of time.
void countOn(Session *s)
{
    const long start = clockMillis();
    const WatchGoal goal = goalStep(s->budget);
    long now = start;
    while (now - start < SLICE_MS) {
        if (modelExtend(s->model, &goal, SLICE_STEPS))
            break;
        now = clockMillis();
    }
    if (!modelComplete(s->model) && modelFurthest(s->model) >= s->budget)
        s->count = COUNT_AT_BUDGET;
    if (!counting(s) || now - s->countShownMs >= COUNT_SHOWN_MS) {
        s->countShownMs = now;
        redraw(s, DRAW_TEXT);
    }
}

