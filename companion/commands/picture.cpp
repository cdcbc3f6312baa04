// picture [--step N | --solution K | --dead-end K] [-o OUT.svg] [FILE | -]:
// a step of the search as an SVG picture for a slide or a handout.

#include "commands.h"
#include "counting.h"
#include "messages.h"
#include "picture_output.h"
#include "step_finder.h"
#include "step_picture.h"
#include "walk.h"

#include <inttypes.h>

namespace {

// Runs the picture command, which draws one step of the search as SVG. It starts the puzzle's walk
// and counts the search once on a copy, within the counting budget, so the picture can give
// totals. chosenStep turns exactly one of --step, --solution and --dead-end into a step number and
// reports any bad choice itself. runPicture then walks to that step and hands the walk and the
// totals to writeStepPicture. The enum indexes values in the same order as the options table.
const Option options[] = {
    {"--step", nullptr, NUMBER_VALUE, "N", "the step numbered N, as the stepper numbers it (from 0)", nullptr},
    {"--solution", nullptr, NUMBER_VALUE, "K", "the step of the K-th solution, from 1", nullptr},
    {"--dead-end", nullptr, NUMBER_VALUE, "K", "the K-th dead end, from 1: a step whose cell admits no digit", nullptr},
    {"--output", "-o", FILE_VALUE, "OUT.svg", "write OUT.svg instead of standard output", nullptr},
};
enum { STEP, SOLUTION, DEAD_END, OUTPUT, OPTION_COUNT };

// Returns usageError's status; runPicture returns it as is, while chosenStep drops it for -1.
int pastTheLastStep(int64_t step, int64_t last)
{
    return usageError("picture", "--step %" PRId64 " is past the last step, %" PRId64, step, last);
}

// The step the options name; -1 when there is none, having said why.
int64_t chosenStep(const char *const *values, const Walk *walk, const SearchCount *size, int64_t budget)
{
    // Counts the choosing options given, so giving none and giving two are both refused.
    const int chosen = (values[STEP] != nullptr) + (values[SOLUTION] != nullptr) + (values[DEAD_END] != nullptr);
    if (chosen != 1)
        return usageError("picture", "give one of --step, --solution and --dead-end"), -1;
    if (values[STEP] != nullptr) {
        const int64_t step = stepNumber(values[STEP]);
        if (step < 0)
            return numberUsageError("picture", "--step", "a step number, 0 or more", values[STEP], INT64_MAX), -1;
        // Only a complete count knows the last step. Past the budget, a step number is checked
        // later, when runPicture walks to it.
        if (size->complete && step >= size->steps)
            return pastTheLastStep(step, size->steps - 1), -1;
        return step;
    }
    const bool solution = values[SOLUTION] != nullptr;
    const char *const name = solution ? "--solution" : "--dead-end";
    // A value that is not a count of 1 or more comes back as 0, which is refused below.
    const int64_t number = positiveCount(solution ? values[SOLUTION] : values[DEAD_END], INT64_MAX);
    if (number == 0)
        return numberUsageError("picture", name, "a number from 1", values[solution ? SOLUTION : DEAD_END], INT64_MAX), -1;
    // The search is made with the same budget as the count, so a step not found here agrees with
    // size's totals.
    const int64_t step = solution ? stepOfSolution(walk, number, budget) : stepOfDeadEnd(walk, number, budget);
    const int64_t found = solution ? size->solutions : size->deadEnds;
    const char *const what = solution ? "solution" : "dead end";
    // With a complete count, a K past the total means the search has fewer of them. Otherwise only
    // the counted steps were looked at, and the message says so. For example, --solution 3 with a
    // complete count of 2 says the search has 2.
    if (step < 0 && size->complete)
        return usageError("picture", "%s %" PRId64 ": the search has %" PRId64 " %s%s", name, number, found, what,
                          plural(found)), -1;
    if (step < 0)
        return usageError("picture", "%s %" PRId64 ": the search's first %" PRId64 " steps, where counting stops, hold %"
                          PRId64 " %s%s", name, number, size->steps, found, what, plural(found)), -1;
    return step;
}

int runPicture(int argc, char **argv)
{
    const char *values[OPTION_COUNT];
    const char *path;
    int status;
    if (!readDrawingWords("picture", argc, argv, options, OPTION_COUNT, values, &path, &status))
        return status;
    // Stays at step 0 until the step is chosen; the count runs on the copy counted.
    static Walk walk;
    if (!startPuzzleWalk(path, &walk))
        return 1;
    const int64_t budget = countingBudget();
    static Walk counted;
    counted = walk;
    const SearchCount size = countWalk(&counted, budget);
    const int64_t step = chosenStep(values, &walk, &size, budget);
    // chosenStep has already reported the usage error, so 2 is the usage status.
    if (step < 0)
        return 2;
    // Past the budget, the end of the search shows only when walked to.
    if (!walkUntil(&walk, step))
        return pastTheLastStep(step, walk.facts.step - 1);
    FILE *out = openPictureOutput(values[OUTPUT]);
    if (out == nullptr)
        return 1;
    // writeStepPicture draws walk at the chosen step, with size giving the search's totals.
    writeStepPicture(out, &walk, &size);
    return closePictureOutput(out, values[OUTPUT]) ? 0 : 1;
}

}  // namespace

const Command pictureCommand = {
    "picture",
    runPicture,
    "(--step N | --solution K | --dead-end K) [-o OUT.svg] [FILE | -]",
    "a step of the search as an SVG picture",
    "Draws the board of FILE (data4_6.txt when not given, - for standard input)\n"
    "at one step of the stepper's search as an SVG 1.1 picture, for a slide or\n"
    "a handout: givens in black, the digits the search placed in green, the\n"
    "cell the step works on framed in blue (crossed in red at a dead end), the\n"
    "cells whose equal values refuse its digits in orange, and under the board\n"
    "\"step N of M, depth D\" and what the step does in trace's words.\n"
    "\n"
    "Each digit is a <text> element with data-row and data-column (0 to 8) and\n"
    "the class given or placed; the styles stand in one <style> element. It\n"
    "renders the same in a browser and in rsvg-convert, which makes a PNG of it:\n"
    "  rsvg-convert step.svg -o step.png\n",
    options,
    OPTION_COUNT,
    nullptr,
};
