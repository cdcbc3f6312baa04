// The session's loop: the only reader of keys and of the clock, and the only
// caller of the view. Each key, tick and resize goes to the control, which
// says what to draw; keys that arrived while a frame was drawn are all taken
// before the next frame, so a key held down never leaves a backlog of frames
// behind it. While watch is a background job nothing is drawn: what is due
// waits for the screen to be watch's again.

#include "watch_session.h"

#include "runtime.h"
#include "step_story.h"
#include "watch_control.h"
#include "watch_text.h"
#include "watch_view.h"

namespace {

// Before the first frame the count goes on this long, so that a short search
// is whole when it is first shown.
const long FIRST_COUNT_MS = 10;

WatchControl control;
char status[512];
char words[1 << 15];  // a step's words; what does not fit is not shown

struct OnScreen {
    WatchScreen shown;  // the kind drawn last
    int lastRow;        // its last row that holds text
};

void drawStep(const WatchControl *c, const WatchModel *m, Drawing d, int fresh, OnScreen *screen)
{
    const StatusFacts facts = controlStatus(c);
    statusText(m, &facts, status, sizeof status);
    stepWords(&m->shown, words, sizeof words);
    StepMarks marks;
    if (c->marks)
        stepMarks(&m->shown, &marks);
    const WatchPage page = {status, words, c->marks ? &marks : nullptr};
    screen->lastRow = fresh || d >= DRAW_STEP ? viewStep(&m->shown, &page, c->columns, c->rows, fresh)
                                              : viewPage(&m->shown, &page, c->columns, c->rows);
}

void draw(const WatchControl *c, const WatchModel *m, Drawing d, OnScreen *screen)
{
    const WatchScreen wanted = controlScreen(c);
    const int fresh = d == DRAW_ALL || wanted != screen->shown;
    screen->shown = wanted;
    if (wanted == SHOWS_STEP)
        drawStep(c, m, d, fresh, screen);
    else if (fresh && wanted == SHOWS_KEYS)
        screen->lastRow = viewKeys(c->columns, c->playAfterKeys);
    else if (fresh)
        screen->lastRow = viewTooSmall(c->columns, c->rows);
    consoleLeaveBelow(screen->lastRow);
}

Drawing take(WatchControl *c, WatchModel *m, int key)
{
    WatchInput input = {INPUT_KEY, clockMillis(), key, 0, 0};
    if (key == KEY_NONE) {
        input.kind = INPUT_TICK;
    } else if (key == KEY_RESIZE) {
        input.kind = INPUT_RESIZE;
        windowSize(&input.columns, &input.rows);
    }
    return controlUpdate(c, m, &input);
}

Drawing most(Drawing a, Drawing b)
{
    return a > b ? a : b;
}

}  // namespace

int watchSession(WatchModel *m, int64_t budget, const Move *opening)
{
    WatchControl *c = &control;
    consoleQuietInBackground();
    int columns, rows;
    windowSize(&columns, &rows);
    const long start = clockMillis();
    Drawing due = controlStart(c, m, budget, opening, start, columns, rows);
    while (controlWait(c, m, start) == 0 && clockMillis() - start < FIRST_COUNT_MS)
        due = most(due, take(c, m, KEY_NONE));
    OnScreen screen = {SHOWS_STEP, 0};
    while (!c->quit) {
        const int ours = consoleInForeground();
        if (ours == c->hidden) {
            const WatchInput seen = {ours ? INPUT_SHOWN : INPUT_HIDDEN, clockMillis(), 0, 0, 0};
            due = most(due, controlUpdate(c, m, &seen));
        }
        if (ours && due != DRAW_NOTHING) {
            draw(c, m, due, &screen);
            due = DRAW_NOTHING;
        }
        int key = readKey(controlWait(c, m, clockMillis()));
        due = most(due, take(c, m, key));
        while (!c->quit && key != KEY_NONE && (key = readKey(0)) != KEY_NONE)
            due = most(due, take(c, m, key));
    }
    viewLeave(screen.lastRow, c->rows);
    return 0;
}
