// The session's loop: keys in, the model moved, the screen drawn. Keys that
// arrived while a frame was drawn are all taken before the next frame, so a
// key held down never leaves a backlog of frames behind it. Between keys,
// play takes its next step when it is due, and the count goes on.

#include "watch_session.h"

#include "runtime.h"
#include "watch_keys.h"
#include "watch_model.h"
#include "watch_state.h"
#include "watch_text.h"
#include "watch_view.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

WatchModel model;
char text[1 << 15];  // the status line and a step's words; what does not fit is not shown

StatusFacts statusFacts(const Session *s)
{
    return StatusFacts{s->count, s->playing, s->pace, s->typing ? s->typed : nullptr, s->note};
}

}  // namespace

void draw(Session *s)
{
    if (s->drawing == DRAW_NOTHING)
        return;
    const int fits = s->columns >= VIEW_COLUMNS && s->rows >= VIEW_ROWS;
    const ScreenShown wanted = !fits ? SHOWS_TOO_SMALL : s->keysShown ? SHOWS_KEYS : SHOWS_STEP;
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

namespace {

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
        changePace(s, action == FASTER);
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
