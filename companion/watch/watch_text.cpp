/*
 * Builds the status text and the pace words into buffers supplied by the caller. statusText reads
 * the shown and ahead walks of the model, plus the facts from the control, and appends each part
 * through add. add keeps the buffer terminated and stops once it is full, so a small buffer cuts
 * the text short rather than overrunning it.
 */
#include "watch_text.h"

#include "messages.h"
#include "watch_keys.h"

#include <inttypes.h>
#include <stdarg.h>
#include <stdio.h>

namespace {

struct Text {
    char *out;
    size_t room;
    size_t length;
};

void add(Text *t, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
    ;

void add(Text *t, const char *format, ...)
{
    // Once length reaches room - 1 the buffer is full, and every later add does nothing.
    if (t->length + 1 >= t->room)
        return;
    va_list arguments;
    va_start(arguments, format);
    const int n = vsnprintf(t->out + t->length, t->room - t->length, format, arguments);
    va_end(arguments);
    // On truncation, vsnprintf has already filled and terminated the rest of the room. Length is
    // pinned at room - 1 so that later adds return early.
    if (n < 0 || (size_t)n >= t->room - t->length)
        t->length = t->room - 1;
    else
        t->length += (size_t)n;
}

const char *countWords(CountState count)
{
    switch (count) {
    case COUNT_UNDER_WAY: return "counting";
    case COUNT_AT_BUDGET: return "counting stopped at the budget";
    case COUNT_STOPPED: return "counting stopped";
    }
    return "";
}

// "1 of 5" once the search is complete, "1 of 7 or more" before.
void soFar(Text *t, const char *what, int64_t shown, int64_t counted, int complete)
{
    add(t, "%s %" PRId64 " of %" PRId64 "%s", what, shown, counted, complete ? "" : " or more");
}

}  // namespace

void paceWords(int pace, char *out, size_t room)
{
    const long ms = msPerStep(pace);
    // For example, pace 1 (5000 ms) gives "a step every 5 s", pace 6 (100 ms) gives "10 steps/s",
    // and 1000 ms gives one step per second.
    if (ms == 0)
        snprintf(out, room, "the terminal's pace");
    else if (ms > 1000)
        snprintf(out, room, "a step every %ld s", ms / 1000);
    else
        snprintf(out, room, "%ld step%s/s", 1000 / ms, plural(1000 / ms));
}

void statusText(const WatchModel *m, const StatusFacts *facts, char *out, size_t room)
{
    Text t = {out, room, 0};
    // Writing out[0] first requires a room of at least 1 and leaves an empty string when nothing
    // fits.
    out[0] = '\0';
    const int complete = modelComplete(m);
    const WalkFacts &shown = m->shown.facts;
    if (complete)
        add(&t, "step %" PRId64 " of %" PRId64 ",\n", shown.step, m->ahead.facts.step);
    else
        add(&t, "step %" PRId64 " of more than %" PRId64 "\n(%s),\n", shown.step, modelFurthest(m),
            countWords(facts->count));
    add(&t, "depth %d,\n", shown.depth);
    soFar(&t, "solutions", shownSolutions(m), countedSolutions(m), complete);
    add(&t, ",\n");
    soFar(&t, "dead ends", shownDeadEnds(m), countedDeadEnds(m), complete);
    if (facts->playing) {
        char pace[32];
        paceWords(facts->pace, pace, sizeof pace);
        add(&t, ",\nplaying %s%s", msPerStep(facts->pace) == 0 ? "at " : "", pace);
    }
    // Only one tail ends the text: the typed digits of g take precedence over a note, and the key
    // hint appears only when there is neither and play is off.
    if (facts->typed != nullptr)
        add(&t, ";\ngo to step: %s_ (Enter goes, Escape cancels)", facts->typed);
    else if (facts->note != nullptr)
        add(&t, ";\n%s", facts->note);
    else if (!facts->playing)
        add(&t, ";\n? for keys");
}
