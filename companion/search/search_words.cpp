/*
 * Builds the trace's words for walk events in a fixed buffer. A flag carried between calls tells
 * whether the words so far end in a colon, and it chooses the separator of the next item.
 */
#include "search_words.h"

#include "messages.h"
#include "naming.h"

#include <inttypes.h>
#include <stdio.h>

namespace {

// The separator before an item: a blank after a colon, "; " otherwise.
int item(int *afterColon, char *out)
{
    // Writes the separator at the start of out; the caller puts the item right after it.
    const int length = snprintf(out, EVENT_WORDS_MAX, *afterColon ? " " : "; ");
    *afterColon = 0;
    return length;
}

int refused(int digit, Conflict c, char *out, int room)
{
    // A box conflict names only the cell. A row or column conflict also gives its number: the row
    // for IN_ROW, the column otherwise.
    if (c.place == IN_BOX)
        return snprintf(out, (size_t)room, "%d refused, in the box at (%d,%d)", digit, c.row, c.column);
    return snprintf(out, (size_t)room, "%d refused, in %s %d at (%d,%d)", digit, placeName(c.place),
                    c.place == IN_ROW ? c.row : c.column, c.row, c.column);
}

}  // namespace

int eventWords(const WalkEvent *e, int *afterColon, char out[EVENT_WORDS_MAX])
{
    // A step's opening words set the flag: after "cell (r,c):" the next item needs only a blank,
    // after "solution N" it needs "; ".
    if (e->kind == WALK_STEP) {
        *afterColon = e->solution == 0;
        if (e->solution != 0)
            return snprintf(out, EVENT_WORDS_MAX, "solution %" PRId64, e->solution);
        return snprintf(out, EVENT_WORDS_MAX, "cell (%d,%d):", e->row, e->column);
    }
    const int at = item(afterColon, out);
    char *const rest = out + at;
    const int room = EVENT_WORDS_MAX - at;
    switch (e->kind) {
    case WALK_REFUSED:
        return at + refused(e->digit, e->conflict, rest, room);
    case WALK_PLACED:
        return at + snprintf(rest, (size_t)room, "%d placed", e->digit);
    case WALK_EXHAUSTED:
        // deadEnd tells a cell that admitted no digit apart from one that ran out after placing
        // some.
        return at + snprintf(rest, (size_t)room, e->deadEnd ? "dead end" : "no digit left");
    case WALK_BACK:
        *afterColon = 1;
        return at + snprintf(rest, (size_t)room, "back to step %" PRId64 ", cell (%d,%d):", e->step, e->row,
                             e->column);
    case WALK_STEP:
        break;
    }
    return at;
}

int searchCompleteWords(int64_t steps, int64_t solutions, int *afterColon, char out[EVENT_WORDS_MAX])
{
    const int at = item(afterColon, out);
    return at + snprintf(out + at, (size_t)(EVENT_WORDS_MAX - at), "search complete: %" PRId64 " step%s, %" PRId64
                         " solution%s", steps, plural(steps), solutions, plural(solutions));
}
