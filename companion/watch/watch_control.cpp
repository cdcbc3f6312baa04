/*
 * Turns each input into a change of the WatchControl state and the model, and a Drawing that says
 * how much to redraw. Keys go through takeKey. During a long walk they are held. While the key
 * list is open, any key closes it. While a step number is being typed, digits build it, and
 * otherwise a key maps to an action. Ticks carry on a long walk, play and the count, and when a
 * long walk ends, the keys held during it are taken in the order they came. controlStart comes
 * first, since it zeroes the state.
 */
#include "watch_control.h"

#include "runtime.h"
#include "watch_layout.h"
#include "watch_parts.h"

#include <stdlib.h>
#include <string.h>

namespace {

// The Drawing kinds are ordered so a larger one includes the smaller, and combining two keeps the
// larger.
Drawing most(Drawing a, Drawing b)
{
    return a > b ? a : b;
}

Drawing typeDigit(WatchControl *c, WatchModel *m, int key, long now)
{
    const size_t length = strlen(c->typed);
    // A digit is kept only while a byte is left for the terminator, so at most 18 digits; further
    // digits are dropped.
    if (key >= '0' && key <= '9' && length + 1 < sizeof c->typed) {
        c->typed[length] = (char)key;
        c->typed[length + 1] = '\0';
    } else if (key == KEY_BACKSPACE && length > 0) {
        c->typed[length - 1] = '\0';
    } else if (key == KEY_ESCAPE) {
        c->typing = 0;
    } else if (key == KEY_ENTER) {
        // Enter with no digits just leaves typing; with digits it moves to that step, so "250"
        // makes a move to step 250.
        c->typing = 0;
        if (length > 0) {
            const Move move = {MOVE_TO_STEP, strtoll(c->typed, nullptr, 10), 0};
            return startMove(c, m, &move, now);
        }
    }
    // Escape, backspace and digits change only the text; other keys are ignored while typing.
    return DRAW_TEXT;
}

Drawing move(WatchControl *c, WatchModel *m, MoveKind kind, int64_t n, int back, long now)
{
    const Move asked = {kind, n, back};
    return startMove(c, m, &asked, now);
}

Drawing act(WatchControl *c, WatchModel *m, WatchAction action, long now)
{
    // Each action becomes a Move counted from the step shown. Keys that go back set back, so a
    // move that cannot be made is told as "before".
    const WalkFacts &shown = m->shown.facts;
    const int64_t at = shown.step;
    switch (action) {
    case DO_NOTHING: return DRAW_TEXT;
    case NEXT_STEP: return move(c, m, MOVE_TO_STEP, at + 1, 0, now);
    case PREVIOUS_STEP: return move(c, m, MOVE_TO_STEP, at - 1, 1, now);
    case HUNDRED_ON: return move(c, m, MOVE_TO_STEP, at + 100, 0, now);
    case HUNDRED_BACK: return move(c, m, MOVE_TO_STEP, at - 100, 1, now);
    case FIRST_STEP: return move(c, m, MOVE_TO_STEP, 0, 1, now);
    case LAST_STEP: return move(c, m, MOVE_TO_LAST, 0, 0, now);
    // Solutions count from 1, so the next one is one past those counted up to the shown step.
    case NEXT_SOLUTION: return move(c, m, MOVE_TO_SOLUTION, shownSolutions(m) + 1, 0, now);
    case PREVIOUS_SOLUTION: return move(c, m, MOVE_TO_SOLUTION, shownSolutions(m) - shown.solution, 1, now);
    case NEXT_DEAD_END: return move(c, m, MOVE_TO_DEAD_END, shownDeadEnds(m) + 1, 0, now);
    case PREVIOUS_DEAD_END: return move(c, m, MOVE_TO_DEAD_END, shown.deadEnds, 1, now);
    case GO_TO_STEP:
        c->typing = 1;
        c->typed[0] = '\0';
        return DRAW_TEXT;
    case PLAY_OR_PAUSE: return playOrPause(c, m, now);
    case FASTER:
    case SLOWER: return changePace(c, m, action == FASTER, now);
    case TOGGLE_MARKS:
        c->marks = !c->marks;
        return DRAW_STEP;
    case SHOW_KEYS:
        c->keysShown = 1;
        // Remembers whether play was on and pauses it; takeKey restarts play when any key closes
        // the list.
        c->playAfterKeys = c->play.on;
        c->play.on = 0;  // paused while the list is open
        return DRAW_ALL;
    case QUIT: c->quit = 1; return DRAW_NOTHING;
    }
    return DRAW_NOTHING;
}

Drawing takeKey(WatchControl *c, WatchModel *m, int key, long now);

// The keys that came during a long walk, in order, once it is over; a key
// that starts another walk leaves the rest for its end.
Drawing takeHeldKeys(WatchControl *c, WatchModel *m, long now)
{
    Drawing d = DRAW_NOTHING;
    // Stops when a key starts another long walk, which leaves the rest for its end, or when a key
    // asks to quit. memmove keeps the held keys oldest first.
    while (c->heldCount > 0 && !c->walk.on && !c->quit) {
        const int key = c->held[0];
        memmove(c->held, c->held + 1, (size_t)(c->heldCount - 1) * sizeof c->held[0]);
        --c->heldCount;
        d = most(d, takeKey(c, m, key, now));
    }
    return d;
}

// During a long walk: q or Escape stops it, any other key waits for its end.
Drawing keyDuringWalk(WatchControl *c, WatchModel *m, int key, long now)
{
    // Once the walk is stopped, the keys held during it are taken at once.
    if (key == 'q' || key == KEY_ESCAPE) {
        const Drawing stopped = stopWalk(c, m);
        return most(stopped, takeHeldKeys(c, m, now));
    }
    // Keys beyond KEYS_HELD are dropped.
    if (c->heldCount < KEYS_HELD)
        c->held[c->heldCount++] = key;
    return DRAW_NOTHING;
}

Drawing takeKey(WatchControl *c, WatchModel *m, int key, long now)
{
    if (c->walk.on)
        return keyDuringWalk(c, m, key, now);
    if (c->keysShown) {  // any key closes the list, and play goes on
        c->keysShown = 0;
        if (c->playAfterKeys)
            startPlaying(c, m, now);
        return DRAW_ALL;
    }
    // Every key that reaches this point clears the note the previous key left.
    c->note[0] = '\0';
    if (c->typing)
        return typeDigit(c, m, key, now);
    const WatchAction action = actionOfKey(key);
    // A key whose action navigates stops play before the move.
    if (navigates(action))
        c->play.on = 0;
    return act(c, m, action, now);
}

Drawing tick(WatchControl *c, WatchModel *m, long now)
{
    if (c->walk.on) {
        const Drawing d = walkOn(c, m, now);
        // Held keys wait until the walk has ended, on this tick or a later one.
        return c->walk.on ? d : most(d, takeHeldKeys(c, m, now));
    }
    Drawing d = playOn(c, m, now);
    // The count goes on a slice at a time only while no long walk is under way.
    if (counting(c, m))
        d = most(d, countOn(c, m, now));
    return d;
}

}  // namespace

Drawing controlStart(WatchControl *c, WatchModel *m, int64_t budget, const Move *opening, long now, int columns,
                     int rows)
{
    // Zeroing clears play, typing, the held keys, the long walk and quit.
    memset(c, 0, sizeof *c);
    c->budget = budget;
    c->count = COUNT_UNDER_WAY;
    c->countShownMs = now;
    c->columns = columns;
    c->rows = rows;
    c->play.pace = PACE_DEFAULT;
    countOn(c, m, now);
    if (opening != nullptr)
        startMove(c, m, opening, now);
    return DRAW_ALL;
}

Drawing controlUpdate(WatchControl *c, WatchModel *m, const WatchInput *input)
{
    switch (input->kind) {
    case INPUT_KEY: return takeKey(c, m, input->key, input->now);
    case INPUT_TICK: return tick(c, m, input->now);
    // A resize redraws everything, blanking first, at the new size.
    case INPUT_RESIZE:
        c->columns = input->columns;
        c->rows = input->rows;
        return DRAW_ALL;
    case INPUT_HIDDEN:
        // While hidden, nothing is asked to be drawn; when shown again, the whole screen is drawn.
        c->hidden = 1;
        return DRAW_NOTHING;
    case INPUT_SHOWN:
        c->hidden = 0;
        return DRAW_ALL;
    }
    return DRAW_NOTHING;
}

long controlWait(const WatchControl *c, const WatchModel *m, long now)
{
    // A long walk or a count still going needs a tick at once; play waits until its next step is
    // due; otherwise the loop waits for a key.
    if (c->walk.on || counting(c, m))
        return 0;
    if (c->play.on)
        return msUntilNextStep(c, m, now);
    return -1;
}

WatchScreen controlScreen(const WatchControl *c)
{
    // Below VIEW_COLUMNS by VIEW_ROWS, only the too-small screen shows, even with the key list
    // open.
    if (c->columns < VIEW_COLUMNS || c->rows < VIEW_ROWS)
        return SHOWS_TOO_SMALL;
    return c->keysShown ? SHOWS_KEYS : SHOWS_STEP;
}

StatusFacts controlStatus(const WatchControl *c)
{
    // The typed digits and the note are passed only when there is something to show, and null
    // otherwise.
    return StatusFacts{c->count, c->play.on, c->play.pace, c->typing ? c->typed : nullptr,
                       c->note[0] != '\0' ? c->note : nullptr};
}
