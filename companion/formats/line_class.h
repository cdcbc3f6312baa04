#ifndef COMPANION_LINE_CLASS_H
#define COMPANION_LINE_CLASS_H

// The first stage of reading grids: each line classified once, by what it
// holds, before lines are grouped into records.

#include "text_input.h"

enum LineKind {
    LINE_BLANK,     // nothing but blanks
    LINE_COMMENT,   // starts with #
    LINE_HEADER,    // a section ([...]), or mostly words
    LINE_BORDER,    // drawing characters only: a drawing's border, no cells
    LINE_CELLS,     // mostly cells: a grid, a row, cells of one, or one with a typo
    LINE_TOO_LONG,  // more than LINE_MAX_CHARACTERS: no grid is written so
};

struct LineFacts {
    LineKind kind;
    int gridSized;  // as long as a grid on one line: more cells than half a grid, as wide as
                    // one whose blanks are open cells, or too long
    int wholeGrid;  // holds a grid (and its solution) on its own, labels and notes aside:
                    // read where it matters (lineHoldsGrid), not by classifyLine
};

LineFacts classifyLine(const TextLine *line);

#endif
