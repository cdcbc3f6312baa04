#ifndef COMPANION_GRID_ITEMS_H
#define COMPANION_GRID_ITEMS_H

// What the grouping of lines hands on, in the order of the text: the cells
// of a record, or why a record is refused, with where.

#include "grid_line.h"

enum { PROBLEM_TEXT_MAX = 320 };

struct GridProblem {
    CellAt at;
    char text[PROBLEM_TEXT_MAX];
};

enum ItemKind { ITEM_NONE, ITEM_PIECE, ITEM_PROBLEM };

struct GridItem {
    ItemKind kind;
    Piece piece;
    GridProblem problem;
};

// Items found and not yet handed out: a line hands on two at most (the end
// of a block and a refused line).
enum { QUEUE_MAX = 4 };

struct ItemQueue {
    GridItem items[QUEUE_MAX];
    int count;
};

void queuePiece(ItemQueue *queue, const Piece *piece);

void queueProblem(ItemQueue *queue, CellAt at, const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// A character that belongs to no grid: where and what it is.
void queueNotACell(ItemQueue *queue, const Characters *characters, int index);

// The first item, taken out; 0 when there is none.
int takeQueued(ItemQueue *queue, GridItem *item);

#endif
