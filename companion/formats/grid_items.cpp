/*
 * Holds found items first in, first out: each queue call appends one, and takeQueued hands out the
 * oldest and moves the rest up.
 */
#include "grid_items.h"

#include "naming.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

GridItem *queued(ItemQueue *queue, ItemKind kind)
{
    // There is no room check here: callers must hold fewer than QUEUE_MAX items when they queue.
    GridItem *item = &queue->items[queue->count++];
    item->kind = kind;
    return item;
}

}  // namespace

void queuePiece(ItemQueue *queue, const Piece *piece)
{
    queued(queue, ITEM_PIECE)->piece = *piece;
}

void queueProblem(ItemQueue *queue, CellAt at, const char *format, ...)
{
    GridItem *item = queued(queue, ITEM_PROBLEM);
    item->problem.at = at;
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf cuts a longer message to fit text and ends it with a null.
    vsnprintf(item->problem.text, sizeof item->problem.text, format, arguments);
    va_end(arguments);
}

void queueNotACell(ItemQueue *queue, const Characters *characters, int index)
{
    char room[32];
    queueProblem(queue, placeOf(characters, index),
                 "%s is neither a cell (1 to 9, or %s for an open one) nor a separator",
                 describeCodePoint(characters->text[index], room), openCellList());
}

int takeQueued(ItemQueue *queue, GridItem *item)
{
    if (queue->count == 0)
        return 0;
    *item = queue->items[0];
    // count is lowered first, so only the items left move up one slot.
    memmove(queue->items, queue->items + 1, sizeof queue->items[0] * (size_t)--queue->count);
    return 1;
}
