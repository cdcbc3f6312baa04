// The session: keys in, the model moved, the screen drawn. Keys that arrived
// while a frame was drawn are all taken before the next frame, so a key held
// down never leaves a backlog of frames behind it; while playing, the step
// shown is the one due by the clock, so a terminal slower than the pace
// sees the latest step rather than every one late.

#include "watch_session.h"

#include "runtime.h"
#include "watch_keys.h"
#include "watch_model.h"
#include "watch_text.h"
#include "watch_view.h"

#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

enum Drawing { DRAW_NOTHING, DRAW_TEXT, DRAW_STEP, DRAW_ALL };
enum Screen { SHOWS_STEP, SHOWS_KEYS, SHOWS_TOO_SMALL };

// The count ahead walks in slices between looks at the keys.
const long SLICE_MS = 10;
const int64_t SLICE_STEPS = 1 << 16;
// A long walk says how far it has got this often, from when it has taken this long.
const long PROGRESS_MS = 100;
// The count's progress on the status line, at most this often.
const long COUNT_SHOWN_MS = 250;

struct Session {
    WatchModel *model;
    int64_t budget;
    CountState count;
    int columns, rows;
    Screen screen;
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

WatchModel model;
char text[1 << 15];

int counting(const Session *s)
{
    return !modelComplete(s->model) && s->count == COUNT_UNDER_WAY;
}

StatusFacts statusFacts(const Session *s)
{
    return StatusFacts{s->count, s->playing, s->pace, s->typing ? s->typed : nullptr, s->note};
}

void draw(Session *s)
{
    if (s->drawing == DRAW_NOTHING)
        return;
    const int fits = s->columns >= VIEW_COLUMNS && s->rows >= VIEW_ROWS;
    const Screen wanted = !fits ? SHOWS_TOO_SMALL : s->keysShown ? SHOWS_KEYS : SHOWS_STEP;
    const int fresh = s->drawing == DRAW_ALL || wanted != s->screen;
    s->screen = wanted;
    if (wanted == SHOWS_TOO_SMALL) {
        if (fresh)
            s->lastRow = viewTooSmall(s->columns, s->rows);
    } else if (wanted == SHOWS_KEYS) {
        if (fresh)
            s->lastRow = viewKeys(s->columns);
    } else {
        const StatusFacts facts = statusFacts(s);
        watchText(s->model, &facts, text, sizeof text);
        s->lastRow = fresh || s->drawing == DRAW_STEP ? viewStep(&s->model->shown, text, s->columns, s->rows, fresh)
                                                      : viewText(text, s->columns, s->rows);
    }
    s->drawing = DRAW_NOTHING;
}

void redraw(Session *s, Drawing d)
{
    if (d > s->drawing)
        s->drawing = d;
}

void setNote(Session *s, const char *format, int64_t value)
{
    snprintf(s->noteRoom, sizeof s->noteRoom, format, value);
    s->note = s->noteRoom;
}

// Walks ahead to the goal, saying how far it has got when that takes a
// while; q or Escape stops it, and the count with it. 1 when it got there.
int walkFar(Session *s, const WatchGoal *goal, const char *goalWords)
{
    const long start = clockMillis();
    long shown = start;
    while (!modelExtend(s->model, goal, SLICE_STEPS)) {
        const long now = clockMillis();
        if (now - shown >= PROGRESS_MS && s->screen == SHOWS_STEP) {
            shown = now;
            progressLine(goalWords, modelFurthest(s->model), text, sizeof text);
            viewText(text, s->columns, s->rows);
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

int atTheLastStep(const Session *s)
{
    return modelComplete(s->model) && s->model->shown.facts.step == modelFurthest(s->model);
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

void setPaceNote(Session *s)
{
    const int pace = stepsPerSecond(s->pace);
    if (pace == 0)
        s->note = "Space plays as fast as the terminal takes";
    else
        setNote(s, pace == 1 ? "Space plays at %" PRId64 " step/s" : "Space plays at %" PRId64 " steps/s", pace);
}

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

void typeDigit(Session *s, int key)
{
    const size_t length = strlen(s->typed);
    if (key >= '0' && key <= '9' && length + 1 < sizeof s->typed) {
        s->typed[length] = (char)key;
        s->typed[length + 1] = '\0';
    } else if (key == KEY_BACKSPACE && length > 0) {
        s->typed[length - 1] = '\0';
    } else if (key == KEY_ESCAPE) {
        s->typing = 0;
    } else if (key == KEY_ENTER) {
        s->typing = 0;
        if (length > 0)
            goTo(s, strtoll(s->typed, nullptr, 10));
    }
    redraw(s, DRAW_TEXT);
}

void act(Session *s, WatchAction action)
{
    const int64_t at = s->model->shown.facts.step;
    switch (action) {
    case DO_NOTHING: return;
    case NEXT_STEP: goTo(s, at + 1); break;
    case PREVIOUS_STEP: goTo(s, at - 1); break;
    case HUNDRED_ON: goTo(s, at + 100); break;
    case HUNDRED_BACK: goTo(s, at - 100); break;
    case FIRST_STEP: goTo(s, 0); break;
    case LAST_STEP: goToLast(s); break;
    case NEXT_SOLUTION: nextSolution(s); break;
    case PREVIOUS_SOLUTION: previousSolution(s); break;
    case NEXT_DEAD_END: nextDeadEnd(s); break;
    case GO_TO_STEP:
        s->typing = 1;
        s->typed[0] = '\0';
        break;
    case PLAY_OR_PAUSE:
        if (s->playing)
            s->playing = 0;
        else if (atTheLastStep(s))
            s->note = "this is the last step: Home goes back to step 0";
        else
            startPlaying(s);
        break;
    case FASTER:
    case SLOWER:
        s->pace += action == FASTER ? s->pace < PACE_FASTEST : -(s->pace > 0);
        if (s->playing)
            startPlaying(s);
        else
            setPaceNote(s);
        break;
    case SHOW_KEYS:
        s->keysShown = 1;
        s->playing = 0;
        break;
    case QUIT: s->quit = 1; return;
    }
    redraw(s, DRAW_TEXT);
}

void takeKey(Session *s, int key)
{
    if (key == KEY_RESIZE) {
        windowSize(&s->columns, &s->rows);
        redraw(s, DRAW_ALL);
        return;
    }
    if (s->keysShown) {
        s->keysShown = 0;  // any key closes the list
        redraw(s, DRAW_ALL);
        return;
    }
    s->note = nullptr;
    if (s->typing) {
        typeDigit(s, key);
        return;
    }
    const WatchAction action = actionOfKey(key);
    if (navigates(action))
        s->playing = 0;
    act(s, action);
}

// How long the next key wait may last: no longer than the next step of
// play, and only a look while the count has work to do.
long keyWait(const Session *s)
{
    if (counting(s))
        return 0;
    if (s->playing)
        return msUntilNextStep(s, clockMillis());
    return -1;
}

void idle(Session *s)
{
    const long now = clockMillis();
    if (s->playing && stepDue(s, now) > s->model->shown.facts.step)
        playOn(s, stepDue(s, now));
    else if (counting(s))
        countOn(s);
}

}  // namespace

int watchSession(const int board[][9], int openCount, const int *openCells, int64_t budget)
{
    static Session session;
    Session *s = &session;
    s->model = &model;
    s->budget = budget;
    s->count = COUNT_UNDER_WAY;
    s->pace = PACE_DEFAULT;
    modelStart(&model, board, openCount, openCells);
    windowSize(&s->columns, &s->rows);
    countOn(s);  // a short search is counted before its first frame
    s->drawing = DRAW_ALL;
    while (!s->quit) {
        draw(s);
        int key = readKey(keyWait(s));
        if (key == KEY_NONE) {
            idle(s);
            continue;
        }
        takeKey(s, key);
        while (!s->quit && (key = readKey(0)) != KEY_NONE)
            takeKey(s, key);
    }
    viewLeave(s->lastRow, s->rows);
    return 0;
}
