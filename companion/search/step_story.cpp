/*
 * Tells what the next step does by copying the walk and walking the copy one step on. An observer
 * either gathers the step's words or marks its cell, its refused digits and its dead end. The
 * caller's walk is not walked.
 */
#include "step_story.h"

#include "search_words.h"

#include <string.h>

namespace {

struct Words {
    char *out;
    size_t room;
    size_t length;
    int afterColon;
};

void append(Words *w, const char *piece, int length)
{
    // Copies what fits, always leaving room for the terminator, but counts the whole length, so
    // the result tells how much room the words needed.
    if (w->length < w->room) {
        const size_t fits = w->room - w->length - 1;
        const size_t taken = (size_t)length < fits ? (size_t)length : fits;
        memcpy(w->out + w->length, piece, taken);
        w->out[w->length + taken] = '\0';
    }
    w->length += (size_t)length;
}

void toldWords(void *context, const WalkEvent *event)
{
    Words *w = (Words *)context;
    char piece[EVENT_WORDS_MAX];
    append(w, piece, eventWords(event, &w->afterColon, piece));
}

void toldMarks(void *context, const WalkEvent *e)
{
    StepMarks *m = (StepMarks *)context;
    // Only a step that works on a cell sets the marked cell; a solution step leaves it at -1.
    if (e->kind == WALK_STEP && e->solution == 0) {
        m->row = e->row;
        m->column = e->column;
    }
    // Events about other cells are ignored, such as those after going back from a dead end.
    const bool ownCell = e->row == m->row && e->column == m->column && m->row >= 0;
    if (!ownCell)
        return;  // after a dead end, the search goes back to other cells
    // At most nine refusals are kept, the size of refused.
    if (e->kind == WALK_REFUSED && m->refusedCount < 9)
        m->refused[m->refusedCount++] = RefusedDigit{e->digit, e->conflict.row, e->conflict.column};
    else if (e->kind == WALK_EXHAUSTED)
        m->deadEnd = e->deadEnd;
}

}  // namespace

size_t stepWords(const Walk *walk, char *out, size_t room)
{
    Words w = {out, room, 0, 0};
    if (room > 0)
        out[0] = '\0';
    Walk next = *walk;  // walked one step on to hear what the step does
    // When no step is left, the words end with the search-complete item.
    if (!walkNext(&next, toldWords, &w)) {
        char piece[EVENT_WORDS_MAX];
        append(&w, piece, searchCompleteWords(next.facts.step, next.facts.solutions, &w.afterColon, piece));
    }
    return w.length;
}

void stepMarks(const Walk *walk, StepMarks *marks)
{
    // Starts with no cell and nothing refused, so past the end or at a solution step nothing is
    // marked.
    memset(marks, 0, sizeof *marks);
    marks->row = marks->column = -1;
    Walk next = *walk;
    walkNext(&next, toldMarks, marks);
}
