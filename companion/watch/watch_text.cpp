#include "watch_text.h"

#include "messages.h"
#include "search_words.h"
#include "step_story.h"
#include "watch_keys.h"

#include <inttypes.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

struct Text {
    char *out;
    size_t room;
    size_t length;
    int full;  // some words did not fit
};

void add(Text *t, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 2, 3)))
#endif
    ;

void add(Text *t, const char *format, ...)
{
    if (t->length + 1 >= t->room) {
        t->full = 1;
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    const int n = vsnprintf(t->out + t->length, t->room - t->length, format, arguments);
    va_end(arguments);
    if (n < 0 || (size_t)n >= t->room - t->length) {
        t->full = 1;
        t->length = t->room - 1;
    } else {
        t->length += (size_t)n;
    }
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
void soFar(Text *t, const char *what, int64_t shown, int64_t ahead, int complete)
{
    add(t, ", %s %" PRId64 " of %" PRId64 "%s", what, shown, ahead, complete ? "" : " or more");
}

}  // namespace

void statusLine(const WatchModel *m, const StatusFacts *facts, char *out, size_t room)
{
    Text t = {out, room, 0, 0};
    out[0] = '\0';
    const int complete = modelComplete(m);
    const WalkFacts &shown = m->shown.facts;
    if (complete)
        add(&t, "step %" PRId64 " of %" PRId64, shown.step, m->ahead.facts.step);
    else
        add(&t, "step %" PRId64 " of more than %" PRId64 " (%s)", shown.step, modelFurthest(m),
            countWords(facts->count));
    add(&t, ", depth %d", shown.depth);
    soFar(&t, "solutions", shownSolutions(m), m->ahead.facts.solutions, complete);
    soFar(&t, "dead ends", shownDeadEnds(m), m->ahead.facts.deadEnds, complete);
    if (facts->playing) {
        const int pace = stepsPerSecond(facts->pace);
        if (pace == 0)
            add(&t, ", playing at the terminal's pace");
        else
            add(&t, ", playing %d step%s/s", pace, plural(pace));
    }
    if (facts->typed != nullptr)
        add(&t, "; go to step: %s_ (Enter goes, Escape cancels)", facts->typed);
    else if (facts->note != nullptr)
        add(&t, "; %s", facts->note);
    else if (!facts->playing)
        add(&t, "; ? for keys");
}

void watchText(const WatchModel *m, const StatusFacts *facts, char *out, size_t room)
{
    statusLine(m, facts, out, room);
    Text t = {out, room, strlen(out), 0};
    add(&t, "\n");
    if (t.length + 1 < t.room)
        stepWords(&m->shown, out + t.length, room - t.length);
}

void progressLine(const char *goal, int64_t reached, char *out, size_t room)
{
    snprintf(out, room, "walking to %s: at step %" PRId64 " (q or Escape stops)", goal, reached);
}
