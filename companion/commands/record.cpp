// record --from A --to B [--pace STEPS_PER_SECOND] [-o OUT.cast] [FILE | -]:
// the stepper's screen from step A to step B as an asciicast recording.

#include "cast.h"
#include "commands.h"
#include "messages.h"
#include "naming.h"
#include "picture_output.h"
#include "stepper_frame.h"
#include "walk.h"
#include "watch_keys.h"

#include <inttypes.h>
#include <stdio.h>

namespace {

// A recording of more frames than this is more likely a slip than a wish.
const int64_t framesMax = 1000000;
// The range --pace accepts; paceNumber returns 0 outside it, which runRecord reports as a usage
// error.
const double paceMin = 0.01, paceMax = 1000;

// Both --from and --to must be given; unlike page, record sets no default range.
const Option options[] = {
    {"--from", nullptr, NUMBER_VALUE, "A", "the first step shown, as the stepper numbers it (from 0)", nullptr},
    {"--to", nullptr, NUMBER_VALUE, "B", "the last step shown, on which the recording ends", nullptr},
    {"--pace", nullptr, NUMBER_VALUE, "STEPS_PER_SECOND", "steps a second, 0.01 to 1000; when not given, the\npace watch's play starts at", nullptr},
    {"--output", "-o", FILE_VALUE, "OUT.cast", "write OUT.cast instead of standard output", nullptr},
};
// Indexes values in the same order as the options table.
enum { FROM, TO, PACE, OUTPUT, OPTION_COUNT };

int runRecord(int argc, char **argv)
{
    const char *values[OPTION_COUNT];
    const char *path;
    int status;
    if (!readDrawingWords("record", argc, argv, options, OPTION_COUNT, values, &path, &status))
        return status;
    // Each of --from and --to is required, so one missing is a usage error before any number is
    // read.
    if (values[FROM] == nullptr || values[TO] == nullptr)
        return usageError("record", "give the steps to record: --from A --to B");
    const int64_t from = stepNumber(values[FROM]), to = stepNumber(values[TO]);
    if (from < 0)
        return numberUsageError("record", "--from", "a step number, 0 or more", values[FROM], INT64_MAX);
    if (to < from)
        return numberUsageError("record", "--to", "a step number from --from's on", values[TO], INT64_MAX);
    // The recording has to - from + 1 frames, so a range one frame longer than framesMax is
    // refused.
    if (to - from >= framesMax)
        return usageError("record", "at most %" PRId64 " steps in one recording; --to %" PRId64 " asks for %" PRId64,
                          framesMax, to, to - from + 1);
    // Without --pace, the pace is watch's starting pace turned into steps a second: a default of
    // 250 ms a step gives 4. 0 is paceNumber's sign of a bad value.
    const double pace = values[PACE] != nullptr ? paceNumber(values[PACE], paceMin, paceMax) : 1000.0 / (double)msPerStep(PACE_DEFAULT);
    if (pace == 0)
        return usageError("record", "--pace needs a number of steps a second, %g to %g, not '%s'", paceMin, paceMax,
                          values[PACE]);
    static Walk walk;
    if (!startPuzzleWalk(path, &walk))
        return 1;
    static Walk last;
    // The end of the range is checked on a copy before the output is opened, so an unreachable
    // --to leaves no partial file behind.
    last = walk;
    if (!walkUntil(&last, to))
        return usageError("record", "--to %" PRId64 " is past the last step, %" PRId64, to, last.facts.step - 1);
    // This cannot fall short: from is not after to, and last already reached to.
    walkUntil(&walk, from);
    FILE *out = openPictureOutput(values[OUTPUT]);
    if (out == nullptr)
        return 1;
    // Room for a long input name plus the fixed words and two step numbers; snprintf cuts anything
    // longer.
    char title[4096 + 128];
    snprintf(title, sizeof title, "sudoku-stepper: %s, steps %" PRId64 " to %" PRId64, inputName(path), from, to);
    static CastRecording cast;
    castStart(&cast, out, title);
    static StepperFrame frame;
    // Frame times start at 0 and grow by 1/pace: at 4 steps a second, step from + 6 shows at 1.5
    // s. The walk moves on after each frame, so the frame for step to is the last one written.
    for (int64_t step = from; step <= to; ++step) {
        stepperFrame(&walk, &frame);
        castFrame(&cast, (double)(step - from) / pace, &frame);
        walkNext(&walk, nullptr, nullptr);
    }
    // Any write failure surfaces here, and a partly written regular file is removed.
    return closePictureOutput(out, values[OUTPUT]) ? 0 : 1;
}

}  // namespace

const Command recordCommand = {
    "record",
    runRecord,
    "--from A --to B [--pace STEPS_PER_SECOND] [-o OUT.cast] [FILE | -]",
    "the stepper's screen from step A to B, as a terminal recording",
    "Records what sudoku-stepper shows of FILE (data4_6.txt when not given, -\n"
    "for standard input) at each step from A to B, one step after another at\n"
    "the pace given, as an asciicast v2 recording of an 80 x 24 terminal: the\n"
    "format of asciinema, whose player plays it in a terminal or on a web page.\n"
    "Played, it shows exactly the stepper's screen at each step, solution\n"
    "banners included, and ends on the screen of step B.\n"
    "\n"
    "  " TOOL_NAME " record --from 0 --to 60 --pace 4 -o search.cast\n"
    "  asciinema play search.cast\n",
    options,
    OPTION_COUNT,
    nullptr,
};
