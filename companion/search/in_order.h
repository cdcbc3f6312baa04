#ifndef COMPANION_IN_ORDER_H
#define COMPANION_IN_ORDER_H

// Items worked on by several threads at once, taken in and handed out in
// their order: the caller's thread makes each item and consumes it when it
// is done, in the order made, while workers do the work between. A bounded
// ring of slots holds the items in between; the caller keeps the items'
// room, indexed by slot.

enum { IN_ORDER_MAX_WORKERS = 64, IN_ORDER_MAX_SLOTS = 256 };

enum Made {
    MADE_NONE,  // no item is left
    MADE_WORK,  // an item to work on
    MADE_DONE,  // an item that needs no work: consumed in its turn
};

struct InOrderWork {
    Made (*make)(void *context, int slot);     // the caller's thread: the next item, into slot
    void (*work)(void *context, int slot);     // a worker, on its own: the slot's work
    void (*consume)(void *context, int slot);  // the caller's thread, in the order made
    void *context;
};

// Runs every item to its end. workers from 1 (then everything is done on the
// caller's thread, one item at a time) to IN_ORDER_MAX_WORKERS, slots from 1
// to IN_ORDER_MAX_SLOTS; where threads cannot be started, fewer work.
void runInOrder(const InOrderWork *w, int workers, int slots);

// The number of processors to work on, 1 when it cannot tell.
int processorCount(void);

#endif
