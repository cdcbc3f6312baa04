#ifndef COMPANION_WATCH_SESSION_H
#define COMPANION_WATCH_SESSION_H

#include <stdint.h>

// The interactive view of the search of board, until q or Escape; returns
// the exit status. The console must be interactive. The walk ahead counts
// on while keys are awaited, up to budget steps, as check counts.
int watchSession(const int board[][9], int openCount, const int *openCells, int64_t budget);

#endif
