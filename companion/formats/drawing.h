#ifndef COMPANION_DRAWING_H
#define COMPANION_DRAWING_H

// The nine rows of a grid drawn with its cells in fixed columns, where some
// rows leave cells blank: the columns are found from the rows together.

#include "grid_line.h"

// 1 with the 81 cells added to piece, 0 when the columns are not fixed
// (then piece is as it was).
int readFixedColumns(const TextLine *const rows[9], Piece *piece);

#endif
