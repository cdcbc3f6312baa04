#ifndef COMPANION_PROFILE_PICTURE_H
#define COMPANION_PROFILE_PICTURE_H

// The profile of a search as an SVG plot: depth over the steps, each column
// of the plot spanning the least to the greatest depth of its steps, the
// solutions marked at the top, the dead ends as a strip of bars under the
// axis, labelled ticks on both axes, and a title with the puzzle's givens
// and the search's size. A search cut at the budget says so on the plot.

#include "search_profile.h"

#include <stdio.h>

void writeProfilePicture(FILE *out, const SearchProfile *profile, const char *puzzleName);

#endif
