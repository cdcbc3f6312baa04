/*
 * Chooses lines over blocks when some cell line holds a grid and most are grid-sized.
 */
#include "layout.h"

GridLayout layoutOfCellLines(const LineFacts *facts, int count)
{
    int whole = 0, gridSized = 0;
    for (int i = 0; i < count; ++i) {
        whole += facts[i].wholeGrid;
        gridSized += facts[i].gridSized;
    }
    // For example, 16 lines with 9 grid-sized gives 18 > 16.
    return whole > 0 && 2 * gridSized > count ? LAYOUT_LINES : LAYOUT_BLOCKS;
}
