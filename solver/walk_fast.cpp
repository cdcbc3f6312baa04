#include "walk_fast.h"

#include <limits.h>
#include <string.h>

#include <array>
#include <utility>

// The digits used in each row, column and box are bitmasks (bit v - 1 for
// digit v), and a depth's candidates are the digits none of its three units
// uses. Each depth has its own copy of the code (a template over the depth),
// so the branch predictor learns the tree's shape depth by depth. A parent
// works out each child's candidates before placing it: its own placement
// changes the next cell's candidates by at most its one digit, so a child
// with none is counted, a dead end, with no place or undo, and the last open
// cell's children, all solutions, are counted with a popcount.

namespace {

const unsigned ALL_DIGITS = 0x1FF;

struct Run {
    unsigned used[28];          // rows 0-8, columns 9-17, boxes 18-26; [27]: every digit, past the last cell
    unsigned *row[82], *column[82], *box[82];  // of each depth's cell
    unsigned sharesNext[81];    // every digit when the next depth's cell shares a unit with this one's
    int openCount;
    int64_t stopStep;           // the step to stop at; a dead-end stop brings it nearer
    int64_t solutions;
    int64_t quietUntil;         // solutions below this need no look: no goal, nothing to note
    int64_t solutionGoal;
    int64_t deadEndsToGoal;     // dead ends still to leave before the dead-end stop
    int high;                   // the deepest step reached
    int stopDepth;              // the depth of the step stopped at
    unsigned digits[81];        // the digit (as its bit) at each depth of the branch
    int64_t *stepAt;
    FastSeen *seen;
};

inline unsigned candidatesAt(const Run *r, int depth)
{
    return ~(*r->row[depth] | *r->column[depth] | *r->box[depth]) & ALL_DIGITS;
}

inline void toggle(Run *r, int depth, unsigned digit)
{
    *r->row[depth] ^= digit;
    *r->column[depth] ^= digit;
    *r->box[depth] ^= digit;
}

// How many digits a mask holds, looked up: the portable popcount is a call.
struct DigitCounts {
    unsigned char of[512];
    constexpr DigitCounts() : of()
    {
        for (int mask = 1; mask < 512; ++mask)
            of[mask] = (unsigned char)(of[mask >> 1] + (mask & 1));
    }
};
constexpr DigitCounts digitCounts;

// The n-th lowest candidate (n from 1).
unsigned nthCandidate(unsigned candidates, int64_t n)
{
    while (--n > 0)
        candidates &= candidates - 1;
    return candidates & (0u - candidates);
}

// The children of the last open cell's step, all solutions, when one of
// them must be noted or stopped at: one at a time up to the stop.
__attribute__((noinline)) int64_t solutionsLooked(Run *r, unsigned candidates, int64_t step)
{
    const int64_t found = digitCounts.of[candidates];
    int64_t take = found;
    if (take > r->stopStep - step)
        take = r->stopStep - step;
    if (take > r->solutionGoal - r->solutions)
        take = r->solutionGoal - r->solutions;
    FastSeen *const seen = r->seen;
    for (int64_t i = 1; i <= take; ++i) {
        const int64_t number = r->solutions + i;
        if (number >= seen->firstNoted && number <= seen->lastNoted)
            seen->solutionAt[number - seen->firstNoted] = step + i;
    }
    r->solutions += take;
    step += take;
    r->quietUntil = r->solutions < seen->lastNoted ? 0 : r->solutionGoal;
    if (step == r->stopStep || r->solutions == r->solutionGoal) {
        r->stopStep = step;
        r->stopDepth = r->openCount;
        r->digits[r->openCount - 1] = nthCandidate(candidates, take);
    }
    return step;
}

// The children of the last open cell's step (it has candidates).
inline int64_t solutionsBelow(Run *r, unsigned candidates, int64_t step)
{
    r->high = r->openCount;
    const int64_t found = digitCounts.of[candidates];
    if (step + found < r->stopStep && r->solutions + found < r->quietUntil) {
        r->solutions += found;
        return step + found;
    }
    return solutionsLooked(r, candidates, step);
}

// Depth D's code: its step has been reached and its cell has candidates
// (some left to try, when taken up again). Walks its children and their
// subtrees in order; returns the last step reached, which is r->stopStep
// when the walk stopped there.
template <int D, bool deadEndStop>
int64_t level(Run *r, unsigned candidates, int64_t step)
{
    if (D + 1 == r->openCount)
        return solutionsBelow(r, candidates, step);
    if constexpr (D + 1 < 81) {
        if (r->high < D + 1)
            r->high = D + 1;
        const unsigned next = candidatesAt(r, D + 1), shares = r->sharesNext[D];
        const bool nextIsLast = D + 2 == r->openCount;
        int64_t *const childStepAt = &r->stepAt[D + 1];
        do {
            const unsigned digit = candidates & (0u - candidates);
            const unsigned child = next & ~(digit & shares);
            ++step;
            *childStepAt = step;  // as the step-by-step walk writes it, so that walks compare whole
            if (step == r->stopStep) {
                r->digits[D] = digit;
                r->stopDepth = D + 1;
                return step;
            }
            if (child == 0) {
                if (--r->deadEndsToGoal == 0 && deadEndStop)
                    r->stopStep = step + 1;
            } else if (nextIsLast) {
                step = solutionsBelow(r, child, step);
                if (step == r->stopStep) {
                    r->digits[D] = digit;
                    return step;
                }
            } else {
                toggle(r, D, digit);
                step = level<D + 1, deadEndStop>(r, child, step);
                if (step == r->stopStep) {
                    r->digits[D] = digit;
                    return step;
                }
                toggle(r, D, digit);
            }
            candidates ^= digit;
        } while (candidates != 0);
    }
    return step;
}

typedef int64_t (*Level)(Run *, unsigned, int64_t);

template <bool deadEndStop, size_t... D>
constexpr std::array<Level, 81> levelTable(std::index_sequence<D...>)
{
    return {{level<(int)D, deadEndStop>...}};
}

// Where the walk is taken up again, at any depth: a copy of the code that
// looks out for a dead-end stop, and one that need not.
constexpr std::array<Level, 81> levelsToDeadEnd = levelTable<true>(std::make_index_sequence<81>());
constexpr std::array<Level, 81> levelsPastDeadEnds = levelTable<false>(std::make_index_sequence<81>());

unsigned bitOf(int digit)
{
    return 1u << (digit - 1);
}

// The masks of the board as the walk holds it: givens and the branch's digits.
void prepare(Run *r, const Walk *walk)
{
    memset(r->used, 0, sizeof r->used);
    r->used[27] = ALL_DIGITS;
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9, column = cell % 9, value = walk->board[row][column];
        if (value >= 1 && value <= 9) {
            r->used[row] |= bitOf(value);
            r->used[9 + column] |= bitOf(value);
            r->used[18 + row / 3 * 3 + column / 3] |= bitOf(value);
        }
    }
    r->openCount = walk->openCount;
    for (int depth = 0; depth < walk->openCount; ++depth) {
        const int cell = walk->openCells[depth], row = cell / 9, column = cell % 9;
        r->row[depth] = &r->used[row];
        r->column[depth] = &r->used[9 + column];
        r->box[depth] = &r->used[18 + row / 3 * 3 + column / 3];
        const int value = walk->board[row][column];
        r->digits[depth] = value >= 1 && value <= 9 ? bitOf(value) : 0;
    }
    for (int depth = walk->openCount; depth < 82; ++depth)
        r->row[depth] = r->column[depth] = r->box[depth] = &r->used[27];
    for (int depth = 0; depth + 1 < walk->openCount; ++depth)
        r->sharesNext[depth] = r->row[depth] == r->row[depth + 1] || r->column[depth] == r->column[depth + 1] ||
                                       r->box[depth] == r->box[depth + 1]
                                   ? ALL_DIGITS
                                   : 0;
}

int digitOf(unsigned bit)
{
    return bit == 0 ? 0 : __builtin_ctz(bit) + 1;
}

// From the walk's place to the first stop: the step's own subtree, then each
// depth above it goes on past its digit. Returns the last step reached.
int64_t walkOn(Run *r, const Walk *walk, bool deadEndStop, FastSeen *seen)
{
    const std::array<Level, 81> &levels = deadEndStop ? levelsToDeadEnd : levelsPastDeadEnds;
    const int depth = walk->facts.depth;
    int64_t step = walk->facts.step;
    if (!walk->facts.solution) {
        const unsigned candidates = candidatesAt(r, depth);
        if (candidates == 0) {
            if (--r->deadEndsToGoal == 0)
                r->stopStep = step + 1;
        } else {
            seen->low = depth + 1;
            step = levels[depth](r, candidates, step);
            if (step == r->stopStep)
                return step;
        }
    }
    for (int d = depth - 1; d >= 0; --d) {
        const unsigned digit = r->digits[d];
        toggle(r, d, digit);
        const unsigned left = candidatesAt(r, d) & ~(digit | (digit - 1));
        if (left == 0)
            continue;
        seen->low = d + 1;
        step = levels[d](r, left, step);
        if (step == r->stopStep)
            return step;
    }
    r->stopDepth = 0;  // over: every open cell empty again
    return step;
}

}  // namespace

void walkFast(Walk *walk, const FastStops *stops, FastSeen *seen)
{
    WalkFacts &facts = walk->facts;
    Run run;
    Run *const r = &run;
    prepare(r, walk);
    r->stopStep = stops->step;
    r->solutions = facts.solutions;
    r->solutionGoal = stops->solutions;
    r->deadEndsToGoal = stops->deadEnds - facts.deadEnds;
    r->high = 0;
    r->stepAt = walk->stepAt;
    r->seen = seen;
    r->quietUntil = facts.solutions < seen->lastNoted ? 0 : stops->solutions;
    r->stopDepth = facts.depth;
    seen->low = INT_MAX;
    const int64_t step = walkOn(r, walk, stops->deadEnds != INT64_MAX, seen);
    seen->high = r->high;
    const bool over = step != r->stopStep;
    for (int depth = 0; depth < walk->openCount; ++depth) {
        const int cell = walk->openCells[depth];
        walk->board[cell / 9][cell % 9] = depth < r->stopDepth ? digitOf(r->digits[depth]) : 0;
    }
    facts.step = over ? step + 1 : step;
    facts.solutions = r->solutions;
    facts.deadEnds = stops->deadEnds - r->deadEndsToGoal;
    facts.depth = over ? 0 : r->stopDepth;
    if (r->high > facts.deepest)
        facts.deepest = r->high;
    facts.solution = !over && r->stopDepth == walk->openCount;
    facts.over = over;
}
