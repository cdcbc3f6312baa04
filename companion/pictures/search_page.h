#ifndef COMPANION_SEARCH_PAGE_H
#define COMPANION_SEARCH_PAGE_H

// The search as one self-contained HTML page that plays it as watch does:
// the stepper's screen in its colours, the status, the step's words in the
// trace's words, and watch's moves on keys and buttons. Its style and script
// are inline; it fetches nothing and works from a file, offline.
//
// The steps it holds are recorded in `moves`, one character a step in
// nearly every step: from a step at depth d the search places digit g in
// the cell of depth p = d - b (b = 0: its own cell; more when it goes back),
// written as the character of code b * 9 + g - 1 when b < 9; otherwise as
// the code 81 followed by the characters of b and g (g = 0: the search is
// over). Codes 0 to 89 are the printable ASCII characters from '#' to '~'
// but '<' and '\', so that nothing in them ends the script or escapes.
// The page works out the board, the depth, solutions and dead ends of each
// step from them, and the words of a step from its board with the
// placement rule, in the phrases trace writes (given to it by the trace's
// own words).

#include "walk.h"

#include <stdint.h>
#include <stdio.h>

// The character of a move code, 0 to PAGE_MOVE_CODES - 1, in the page.
enum { PAGE_MOVE_CODES = 90 };
char pageMoveCharacter(int code);

// The most steps one page holds: beyond, a page of a range of them.
const int64_t pageStepsMax = 2000000;

struct PagePaces {
    const double *stepsPerSecond;  // slowest first; 0 for "as fast as it goes"
    int count;
    int first;  // the pace play starts at
};

// walk stands at the page's first step; last is the last step it holds, at
// most the search's last; size is the count of the whole search.
void writeSearchPage(FILE *out, Walk *walk, int64_t last, const SearchCount *size, const char *puzzleName,
                     const PagePaces *paces);

#endif
