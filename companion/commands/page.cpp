// page [--from A] [--to B] [-o OUT.html] [FILE | -]: the search as one
// self-contained web page that plays it as watch does.

#include "commands.h"
#include "counting.h"
#include "messages.h"
#include "naming.h"
#include "picture_output.h"
#include "search_page.h"
#include "walk.h"
#include "watch_keys.h"

#include <inttypes.h>

namespace {

// Runs the page command. It reads a range of steps, which defaults to a full page starting at
// --from. It starts the puzzle's walk and counts the whole search on one copy for the page's
// totals. It walks a second copy to the range's end to learn whether the search gets that far.
// Then it moves the real walk to the first step and hands it, with the totals and watch's paces,
// to writeSearchPage.
const Option options[] = {
    {"--from", nullptr, NUMBER_VALUE, "A", "the page's first step (0 when not given)", nullptr},
    {"--to", nullptr, NUMBER_VALUE, "B", "its last step (the search's last when not given)", nullptr},
    {"--output", "-o", FILE_VALUE, "OUT.html", "write OUT.html instead of standard output", nullptr},
};
enum { FROM, TO, OUTPUT, OPTION_COUNT };

// watch's paces of play, for the page's + and -.
PagePaces watchPaces(void)
{
    // Static, so the pointer that PagePaces carries stays valid after the return. Each pace turns
    // watch's milliseconds a step into steps a second, so 250 ms gives 4; a pace of 0 ms stays 0
    // rather than being divided by.
    static double paces[PACE_COUNT];
    for (int i = 0; i < PACE_COUNT; ++i)
        paces[i] = msPerStep(i) == 0 ? 0 : 1000.0 / (double)msPerStep(i);
    return PagePaces{paces, PACE_COUNT, PACE_DEFAULT};
}

int runPage(int argc, char **argv)
{
    const char *values[OPTION_COUNT];
    const char *path;
    int status;
    if (!readDrawingWords("page", argc, argv, options, OPTION_COUNT, values, &path, &status))
        return status;
    const int64_t from = values[FROM] != nullptr ? stepNumber(values[FROM]) : 0;
    if (from < 0)
        return numberUsageError("page", "--from", "a step number, 0 or more", values[FROM], INT64_MAX);
    // Without --to the page is as long as it may be: starting from 10, it ends at 10 +
    // pageStepsMax - 1, which passes the check below.
    int64_t to = values[TO] != nullptr ? stepNumber(values[TO]) : from + pageStepsMax - 1;
    if (to < from)
        return numberUsageError("page", "--to", "a step number from --from's on", values[TO], INT64_MAX);
    // The page holds to - from + 1 steps, so this refuses any range one step longer than
    // pageStepsMax.
    if (to - from >= pageStepsMax)
        return usageError("page", "a page holds at most %" PRId64 " steps; --to %" PRId64 " asks for %" PRId64,
                          pageStepsMax, to, to - from + 1);
    static Walk walk, probe;
    if (!startPuzzleWalk(path, &walk))
        return 1;
    // countWalk moves probe on, so probe is copied from walk again before walking to the range's
    // end; walk itself stays at step 0.
    probe = walk;
    const SearchCount size = countWalk(&probe, countingBudget());
    probe = walk;
    if (!walkUntil(&probe, to)) {
        const int64_t last = probe.facts.step - 1;
        // The search ends before to, and probe stands one past its last step. A default to is cut
        // back to that last step; an explicit --to, or a --from past the end, is refused, and the
        // message names that option.
        if (values[TO] != nullptr || from > last)
            return usageError("page", "--%s %" PRId64 " is past the last step, %" PRId64, values[TO] != nullptr ? "to" : "from",
                              values[TO] != nullptr ? to : from, last);
        to = last;
    }
    // This cannot fall short: from is at most last here, or else probe already reached to, which
    // is not before from.
    walkUntil(&walk, from);
    FILE *out = openPictureOutput(values[OUTPUT]);
    if (out == nullptr)
        return 1;
    const PagePaces paces = watchPaces();
    writeSearchPage(out, &walk, to, &size, inputName(path), &paces);
    return closePictureOutput(out, values[OUTPUT]) ? 0 : 1;
}

}  // namespace

const Command pageCommand = {
    "page",
    runPage,
    "[--from A] [--to B] [-o OUT.html] [FILE | -]",
    "the search as a web page that plays it as watch does",
    "Writes the stepper's search of FILE (data4_6.txt when not given, - for\n"
    "standard input) as one self-contained HTML page, its style and script\n"
    "inline, nothing fetched: it opens from a file, offline. It shows the\n"
    "stepper's screen in its colours at each step, \"step N of M\", the depth,\n"
    "solutions and dead ends, what the step does in trace's words, and moves\n"
    "through the search with watch's keys and with buttons. Each cell is an\n"
    "element with data-row and data-column and its digit as its text.\n"
    "page.html#step=N opens at step N, and the address follows the step shown.\n"
    "\n"
    "A page holds up to {page-steps} steps, about a byte a step: a longer search\n"
    "is paged with --from and --to, and a page says where the search goes on.\n",
    options,
    OPTION_COUNT,
    nullptr,
};
