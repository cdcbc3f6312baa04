// profile [-o OUT.svg] [FILE | -]: the depth of the search over its steps,
// as an SVG plot.

#include "commands.h"
#include "counting.h"
#include "naming.h"
#include "picture_output.h"
#include "profile_picture.h"
#include "search_profile.h"
#include "walk.h"

namespace {

// Runs the profile command. It starts the puzzle's walk and lets profileSearch walk the search, up
// to the counting budget, into a SearchProfile of depth over the steps. It then writes that
// profile as an SVG plot titled with the input's name. The walk and the profile are static, so
// they live outside the stack frame.
const Option options[] = {
    {"--output", "-o", FILE_VALUE, "OUT.svg", "write OUT.svg instead of standard output", nullptr},
};
enum { OUTPUT, OPTION_COUNT };

int runProfile(int argc, char **argv)
{
    const char *values[OPTION_COUNT];
    const char *path;
    int status;
    if (!readDrawingWords("profile", argc, argv, options, OPTION_COUNT, values, &path, &status))
        return status;
    static Walk walk;
    if (!startPuzzleWalk(path, &walk))
        return 1;
    static SearchProfile profile;
    // The walk is not used afterwards: profileSearch is left to record everything the plot needs,
    // including whether the budget cut the search.
    profileSearch(&walk, countingBudget(), &profile);
    FILE *out = openPictureOutput(values[OUTPUT]);
    if (out == nullptr)
        return 1;
    // The plot is built from the profile alone; the input's name is passed only for its title.
    writeProfilePicture(out, &profile, inputName(path));
    return closePictureOutput(out, values[OUTPUT]) ? 0 : 1;
}

}  // namespace

const Command profileCommand = {
    "profile",
    runProfile,
    "[-o OUT.svg] [FILE | -]",
    "the depth of the search over its steps, as an SVG plot",
    "Plots how deep the stepper's search of FILE (data4_6.txt when not given, -\n"
    "for standard input) goes at each step, as an SVG 1.1 picture: depth (the\n"
    "open cells filled) over the steps, with labelled ticks, the solutions\n"
    "marked at the top and the dead ends as bars under the axis, and a title\n"
    "with the givens and the search's size. One column of the plot spans the\n"
    "least to the greatest depth of its steps, so any search up to {budget}\n"
    "steps draws in at most {profile-columns} columns; a longer one is cut there,\n"
    "as check counts, and the plot says so.\n",
    options,
    OPTION_COUNT,
    nullptr,
};
