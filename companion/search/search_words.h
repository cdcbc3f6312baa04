#ifndef COMPANION_SEARCH_WORDS_H
#define COMPANION_SEARCH_WORDS_H

// The words for what the walk of the search tells, one event at a time:
// trace writes them as its lines and watch shows them under the board, so a
// step reads the same in both. A step's words begin with its cell or its
// solution and go on item by item, "; " between items and a blank after a
// colon:
//   cell (0,7): 1 refused, in row 0 at (0,3); ...; dead end; back to step 2, cell (0,6): 7 refused, ...; 9 placed
// A dead end is a cell that admits no digit at all; a cell that runs out
// after placing digits has "no digit left".

#include "walk.h"

#include <stdint.h>

enum { EVENT_WORDS_MAX = 96 };

// The words of one event, written to out (0-terminated); returns their
// length. *afterColon carries from one event to the next: whether the words
// so far end in a colon.
int eventWords(const WalkEvent *event, int *afterColon, char out[EVENT_WORDS_MAX]);

// The item that ends the last step's words: "search complete: 383 steps, 5
// solutions".
int searchCompleteWords(int64_t steps, int64_t solutions, int *afterColon, char out[EVENT_WORDS_MAX]);

#endif
