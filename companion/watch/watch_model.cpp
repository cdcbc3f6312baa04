/*
 * Keeps two walks over the search and a table of saved places. modelExtend drives the walk ahead
 * in bounded slices and saves a place each time the walk lands exactly on markCount * interval.
 * modelShow and the landmark searches restore a saved place into the shown walk and walk it
 * forward from there. modelStart must run first, because the place it saves at step 0 is the
 * fallback for every restore.
 */
#include "watch_model.h"

namespace {

// The walk ahead is at step markCount * interval: its place is kept, and
// when the table is full, every other place goes first.
void saveMark(WatchModel *m)
{
    // When the table is full, marks[i] takes marks[2 * i] and marks[0] stays, so 2048 places
    // remain. Doubling the interval keeps marks[i] at step i * interval: with interval 256, old
    // marks[6] at step 1536 becomes marks[3], and 3 * 512 is 1536.
    if (m->markCount == WATCH_MARKS) {
        for (int i = 1; i < WATCH_MARKS / 2; ++i)
            m->marks[i] = m->marks[2 * i];
        m->markCount = WATCH_MARKS / 2;
        m->interval *= 2;
    }
    walkSave(&m->ahead, &m->marks[m->markCount++]);
}

// The last place whose count, as `counted` reads it, is below n; place 0
// when none is.
int lastMarkBelow(const WatchModel *m, int64_t n, int64_t (*counted)(const WalkState *))
{
    // This binary search relies on counts never falling from one place to the next. middle rounds
    // up so that low = middle always moves. For counts 0,0,2,5 and n 3, middle 2 sets low to 2 and
    // middle 3 sets high to 2, so place 2 is returned.
    int low = 0, high = m->markCount - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (counted(&m->marks[middle]) < n)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

int64_t solutionsAt(const WalkState *s)
{
    return s->facts.solutions;
}

int64_t deadEndsBefore(const WalkState *s)
{
    return s->facts.deadEnds;
}

}  // namespace

WatchGoal goalStep(int64_t step)
{
    return WatchGoal{step, INT64_MAX, INT64_MAX};
}

void modelStart(WatchModel *m, const int board[][9], int openCount, const int *openCells)
{
    walkStart(&m->ahead, board, openCount, openCells);
    m->shown = m->ahead;
    m->markCount = 0;
    m->interval = WATCH_FIRST_INTERVAL;
    saveMark(m);
}

int modelExtend(WatchModel *m, const WatchGoal *goal, int64_t maxSteps)
{
    Walk *const ahead = &m->ahead;
    int64_t left = maxSteps;
    while (!walkReached(ahead, goal)) {
        if (left <= 0)
            return 0;
        const int64_t from = ahead->facts.step;
        const int64_t nextMark = (int64_t)m->markCount * m->interval;
        // Each slice stops at the first of three points: the next place, left steps on, or the
        // goal step. For example, with interval 256, markCount 3 and from 700, until is 768.
        int64_t until = left < nextMark - from ? from + left : nextMark;
        if (until > goal->step)
            until = goal->step;
        const WalkGoal slice = {until, goal->solutions, goal->deadEnds};
        walkToGoal(ahead, &slice);
        // Only the steps actually walked are charged, since a solution or dead-end goal can stop
        // the walk before until.
        left -= ahead->facts.step - from;
        if (!ahead->facts.over && ahead->facts.step == nextMark)
            saveMark(m);
    }
    return 1;
}

int modelComplete(const WatchModel *m)
{
    return m->ahead.facts.over;
}

int64_t modelFurthest(const WatchModel *m)
{
    // Once the search is over, the furthest step counts as one less than the walk's own step.
    return m->ahead.facts.over ? m->ahead.facts.step - 1 : m->ahead.facts.step;
}

void modelShow(WatchModel *m, int64_t step)
{
    Walk *const shown = &m->shown;
    if (!m->ahead.facts.over && step == m->ahead.facts.step) {
        *shown = m->ahead;
        return;
    }
    // Picks the place at or before the step, clamped to the last saved place. For example, step
    // 1000 with interval 256 gives place 3, at step 768.
    int64_t mark = step / m->interval;
    if (mark >= m->markCount)
        mark = m->markCount - 1;
    // From the step shown when it lies between the place and the step:
    // the next step, say, is one step on rather than a restore away.
    const int64_t at = shown->facts.step;
    // Restores only when the shown walk is behind the place or past the step; otherwise it walks
    // on from where it stands.
    if (at < mark * m->interval || at > step)
        walkRestore(shown, &m->marks[mark]);
    walkUntil(shown, step);
}

int64_t shownSolutions(const WatchModel *m)
{
    return m->shown.facts.solutions;
}

int64_t shownDeadEnds(const WatchModel *m)
{
    // Adds one when the shown step is itself a dead end, so that a dead end is counted at its own
    // step.
    return m->shown.facts.deadEnds + walkAtDeadEnd(&m->shown);
}

int64_t countedSolutions(const WatchModel *m)
{
    return m->ahead.facts.solutions;
}

int64_t countedDeadEnds(const WatchModel *m)
{
    return m->ahead.facts.deadEnds + (!m->ahead.facts.over && walkAtDeadEnd(&m->ahead));
}

int modelShowSolution(WatchModel *m, int64_t n)
{
    // Returns before touching the shown walk, so the step shown stays the same.
    if (n < 1 || m->ahead.facts.solutions < n)
        return 0;
    walkRestore(&m->shown, &m->marks[lastMarkBelow(m, n, solutionsAt)]);
    const WalkGoal solution = {INT64_MAX, n, INT64_MAX};
    walkToGoal(&m->shown, &solution);
    return 1;
}

int modelShowDeadEnd(WatchModel *m, int64_t n)
{
    if (n < 1 || m->ahead.facts.deadEnds < n)
        return 0;
    walkRestore(&m->shown, &m->marks[lastMarkBelow(m, n, deadEndsBefore)]);
    const WalkGoal before = {INT64_MAX, INT64_MAX, n - 1};
    walkToGoal(&m->shown, &before);
    // Walks to where n - 1 dead ends are counted, then steps on until it stands on a dead end: the
    // n-th.
    while (m->shown.facts.deadEnds < n - 1 || !walkAtDeadEnd(&m->shown))
        walkNext(&m->shown, nullptr, nullptr);
    return 1;
}
