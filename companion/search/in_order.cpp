/*
 * Runs make, work and consume callbacks over a ring of slots. The caller's thread makes items into
 * free slots and consumes them oldest first, while worker threads take ready slots in order, work
 * on them outside the lock and mark them done. One Shared, guarded by a single lock and condition,
 * holds each slot's state and the counters made, taken and consumed, with consumed <= taken <=
 * made and made - consumed never above slots. Because Shared and the thread handles are static,
 * two runs must not overlap.
 */
#include "in_order.h"

#ifdef _WIN32
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0600
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600  // condition variables
#endif
#include <windows.h>
#else
#include <pthread.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
typedef SRWLOCK Lock;
typedef CONDITION_VARIABLE Condition;
typedef HANDLE Thread;
void startLock(Lock *l, Condition *c) { InitializeSRWLock(l), InitializeConditionVariable(c); }
void take(Lock *l) { AcquireSRWLockExclusive(l); }
void give(Lock *l) { ReleaseSRWLockExclusive(l); }
void waitFor(Condition *c, Lock *l) { SleepConditionVariableSRW(c, l, INFINITE, 0); }
void tellAll(Condition *c) { WakeAllConditionVariable(c); }
void endLock(Lock *, Condition *) {}
#else
typedef pthread_mutex_t Lock;
typedef pthread_cond_t Condition;
typedef pthread_t Thread;
void startLock(Lock *l, Condition *c) { pthread_mutex_init(l, nullptr), pthread_cond_init(c, nullptr); }
void take(Lock *l) { pthread_mutex_lock(l); }
void give(Lock *l) { pthread_mutex_unlock(l); }
void waitFor(Condition *c, Lock *l) { pthread_cond_wait(c, l); }
void tellAll(Condition *c) { pthread_cond_broadcast(c); }
void endLock(Lock *l, Condition *c) { pthread_cond_destroy(c), pthread_mutex_destroy(l); }
#endif

// A slot goes from FREE to READY when made with work, or straight to DONE when made without; then
// to TAKEN by a worker, DONE when worked, and FREE once consumed.
enum SlotState { FREE, READY, TAKEN, DONE };

// Counts run in the order items are made; an item's slot is its count
// modulo the slots.
struct Shared {
    const InOrderWork *w;
    int slots;
    SlotState state[IN_ORDER_MAX_SLOTS];
    long made;      // items made
    long taken;     // items before this one are taken, or need no work
    long consumed;  // items consumed
    int over;       // every item is consumed: the workers go
    Lock lock;
    Condition changed;
};

// Under the lock: the next item to work on, or -1 when there is none now.
int nextReady(Shared *s)
{
    // Skips slots made DONE, so taken stops only on an item a worker must work on.
    while (s->taken < s->made && s->state[s->taken % s->slots] == DONE)
        ++s->taken;  // made done: nothing to work on
    if (s->taken == s->made)
        return -1;
    // Hands out the item at taken and moves taken past it; its slot is its count modulo slots.
    const int slot = (int)(s->taken++ % s->slots);
    s->state[slot] = TAKEN;
    return slot;
}

void workerLoop(Shared *s)
{
    take(&s->lock);
    while (!s->over) {
        const int slot = nextReady(s);
        if (slot < 0) {
            waitFor(&s->changed, &s->lock);
            continue;
        }
        // The lock is let go during the work so other workers and the caller go on; while TAKEN,
        // only this worker touches the slot.
        give(&s->lock);
        s->w->work(s->w->context, slot);
        take(&s->lock);
        s->state[slot] = DONE;
        // Wakes both idle workers and a caller waiting in consumeOldest.
        tellAll(&s->changed);
    }
    give(&s->lock);
}

#ifdef _WIN32
DWORD WINAPI worker(void *shared)
{
    workerLoop((Shared *)shared);
    return 0;
}
int startThread(Thread *t, Shared *s)
{
    *t = CreateThread(nullptr, 0, worker, s, 0, nullptr);
    return *t != nullptr;
}
void joinThread(Thread t)
{
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
}
#else
void *worker(void *shared)
{
    workerLoop((Shared *)shared);
    return nullptr;
}
int startThread(Thread *t, Shared *s)
{
    return pthread_create(t, nullptr, worker, s) == 0;
}
void joinThread(Thread t)
{
    pthread_join(t, nullptr);
}
#endif

// Makes items while there is room in the ring; 0 once none is left.
int makeWhileRoom(Shared *s)
{
    while (s->made - s->consumed < s->slots) {
        // Since made - consumed < slots, this slot was consumed and freed earlier or never used,
        // so make can fill it without the lock.
        const int slot = (int)(s->made % s->slots);  // free: no worker looks at it
        const Made m = s->w->make(s->w->context, slot);
        // MADE_NONE ends making for good; runInOrder keeps consuming what is left.
        if (m == MADE_NONE)
            return 0;
        take(&s->lock);
        s->state[slot] = m == MADE_WORK ? READY : DONE;
        ++s->made;
        tellAll(&s->changed);
        give(&s->lock);
    }
    return 1;
}

void consumeOldest(Shared *s)
{
    const int slot = (int)(s->consumed % s->slots);
    take(&s->lock);
    // Waits for the oldest item itself, whatever order the workers finish in.
    while (s->state[slot] != DONE)
        waitFor(&s->changed, &s->lock);
    give(&s->lock);
    s->w->consume(s->w->context, slot);
    take(&s->lock);
    s->state[slot] = FREE;
    ++s->consumed;
    // taken passes DONE items only when a worker calls nextReady, so the caller can consume such
    // items before taken reaches them.
    if (s->taken < s->consumed)
        s->taken = s->consumed;  // the slot may be made again: never take it as the item it held
    give(&s->lock);
}

void runOnThisThread(const InOrderWork *w)
{
    // Everything runs in turn on slot 0: make, work when asked, then consume.
    for (Made m; (m = w->make(w->context, 0)) != MADE_NONE;) {
        if (m == MADE_WORK)
            w->work(w->context, 0);
        w->consume(w->context, 0);
    }
}

}  // namespace

void runInOrder(const InOrderWork *w, int workers, int slots)
{
    // One worker or one slot means no threads at all.
    if (workers <= 1 || slots <= 1) {
        runOnThisThread(w);
        return;
    }
    static Shared s;
    // Resets the counters to zero and every slot to FREE before a run.
    s = Shared{};
    s.w = w;
    // Slots above IN_ORDER_MAX_SLOTS are cut to it, as workers are cut to IN_ORDER_MAX_WORKERS
    // below.
    s.slots = slots < IN_ORDER_MAX_SLOTS ? slots : IN_ORDER_MAX_SLOTS;
    startLock(&s.lock, &s.changed);
    static Thread threads[IN_ORDER_MAX_WORKERS];
    int started = 0;
    // Starts threads until the count asked for, the limit or the first failure; with none started,
    // the items run on this thread.
    while (started < workers && started < IN_ORDER_MAX_WORKERS && startThread(&threads[started], &s))
        ++started;
    if (started == 0) {
        endLock(&s.lock, &s.changed);
        runOnThisThread(w);
        return;
    }
    bool more = true;
    for (;;) {
        // Once make has reported no item, more stays false and make is not called again.
        more = more && makeWhileRoom(&s);
        // The loop ends when everything made is consumed. Otherwise it blocks on the oldest item,
        // and consuming it frees the room the next make needs: with 4 slots, items 0 to 3 are
        // made, item 0 is consumed, and item 4 goes into slot 0.
        if (!more && s.consumed == s.made)
            break;
        consumeOldest(&s);
    }
    take(&s.lock);
    // over is set under the lock and broadcast, so every waiting worker wakes, sees it and leaves
    // before the join.
    s.over = 1;
    tellAll(&s.changed);
    give(&s.lock);
    for (int i = 0; i < started; ++i)
        joinThread(threads[i]);
    endLock(&s.lock, &s.changed);
}

int processorCount(void)
{
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? (int)info.dwNumberOfProcessors : 1;
#else
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? (int)n : 1;
#endif
}
