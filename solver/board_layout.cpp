/*
 * Lays the whole board view into a fixed buffer, noting where each highlighted value stands. The
 * helpers append at view->length and advance it; BOARD_VIEW_MAX leaves room for any board, so no
 * write is checked.
 */
#include "board_layout.h"

#include <string.h>

static inline void add(BoardViewText *view, const char *bytes, size_t length)
{
    memcpy(view->bytes + view->length, bytes, length);
    view->length += (int)length;
}

static inline void addNumber(BoardViewText *view, int value)
{
    view->length += (int)writeBoardViewValue(view->bytes + view->length, value);
}

static inline void addRowLabel(BoardViewText *view, int row)
{
    view->length += (int)writeBoardViewRowLabel(view->bytes + view->length, row);
}

void layBoardView(const int board[][9], int openCount, const int *openCells, BoardViewText *view)
{
    view->length = 0;
    view->highlightCount = 0;
    // Cells are visited in ascending number, the same order openCells must list them in, so a
    // single cursor k finds each match.
    int k = 0;  // next entry of openCells to meet
    add(view, boardViewHeader, sizeof boardViewHeader - 1);
    for (int r = 0; r < 9; ++r) {
        addRowLabel(view, r);
        for (int c = 0; c < 9; ++c) {
            const int v = board[r][c];
            // Empty cells show three blanks and are never highlighted.
            if (v <= 0) {
                add(view, "   |", 4);
                continue;
            }
            if (k < openCount && r * 9 + c == openCells[k]) {
                ++k;
                BoardViewValue &shown = view->highlights[view->highlightCount++];
                shown.at = view->length;
                shown.cell = r * 9 + c;
                addNumber(view, v);
                // The length is measured rather than taken as 2, because values outside 0 to 99
                // take more characters.
                shown.length = view->length - shown.at;
            } else {
                addNumber(view, v);
            }
            add(view, " |", 2);
        }
        add(view, boardViewSeparator, sizeof boardViewSeparator - 1);
    }
}
