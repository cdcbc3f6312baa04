/* The yardstick for the search count: a plain C count of the same search
 * (the open cells in order, the digits 1 to 9 ascending, every step counted
 * in order, so the counts at any budget are exact), written for the bench
 * alone and sharing no code with the program.
 *
 *   plain_count FILE BUDGET [RUNS]     (default: 5 runs)
 *
 * The digits used in each row, column and box are bitmasks; each depth has
 * its own copy of the code, so the branch predictor learns each depth apart;
 * a parent works out each child's candidates before placing it, so a child
 * with none is counted, a dead end, with no place or undo; and the last open
 * cell's children, all solutions, are counted with a popcount. FILE is a
 * puzzle file as make_puzzle writes it (a count, then "row,column,value"
 * lines); the cells it leaves 0 are open. BUDGET is given, not known: the
 * count knows nothing of the program's. The fastest run is reported.
 */
#include "clock.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

static unsigned rowUsed[9], columnUsed[9], boxUsed[9];
static unsigned *rowOf[82], *columnOf[82], *boxOf[82]; /* of each depth's cell */
static unsigned sharesNext[81]; /* all ones when the next depth's cell shares a unit */
static int openCount;
static int64_t steps, budget, solutions, deadEnds;
static int deepest;

#define ALL_DIGITS 0x1FFu

/* Digits in a mask, looked up: without a popcount instruction in the
 * target, __builtin_popcount is a call. */
static unsigned char bitsIn[512];

static unsigned freeAt(int depth)
{
    return ~(*rowOf[depth] | *columnOf[depth] | *boxOf[depth]) & ALL_DIGITS;
}

/* Depth D's code: the step at depth D is counted and its cell has the
 * candidates `candidates` (at least one). Returns 1 when the budget stopped
 * the count: a step beyond it was due. */
#define LEVEL(D, NEXT)                                                          \
    static int level##D(unsigned candidates)                                    \
    {                                                                           \
        if ((D) + 1 == openCount) {                                             \
            const int64_t found = bitsIn[candidates];                           \
            const int over = found > budget - steps;                            \
            const int64_t counted = over ? budget - steps : found;              \
            steps += counted;                                                   \
            solutions += counted;                                               \
            if (counted > 0)                                                    \
                deepest = (D) + 1;                                              \
            return over;                                                        \
        }                                                                       \
        unsigned *const row = rowOf[D], *const column = columnOf[D];            \
        unsigned *const box = boxOf[D];                                         \
        const unsigned next = freeAt((D) + 1), shares = sharesNext[D];          \
        do {                                                                    \
            const unsigned digit = candidates & -candidates;                    \
            candidates ^= digit;                                                \
            const unsigned child = next & ~(digit & shares);                    \
            if (steps == budget)                                                \
                return 1;                                                       \
            ++steps;                                                            \
            if (deepest < (D) + 1)                                              \
                deepest = (D) + 1;                                              \
            if (child == 0) {                                                   \
                ++deadEnds;                                                     \
                continue;                                                       \
            }                                                                   \
            *row ^= digit;                                                      \
            *column ^= digit;                                                   \
            *box ^= digit;                                                      \
            if (NEXT(child))                                                    \
                return 1;                                                       \
            *row ^= digit;                                                      \
            *column ^= digit;                                                   \
            *box ^= digit;                                                      \
        } while (candidates != 0);                                              \
        return 0;                                                               \
    }

static int level81(unsigned candidates)
{
    (void)candidates; /* no depth below the 81st cell */
    return 0;
}

#define L(D, N) LEVEL(D, level##N)
L(80, 81) L(79, 80) L(78, 79) L(77, 78) L(76, 77) L(75, 76) L(74, 75) L(73, 74) L(72, 73)
L(71, 72) L(70, 71) L(69, 70) L(68, 69) L(67, 68) L(66, 67) L(65, 66) L(64, 65) L(63, 64)
L(62, 63) L(61, 62) L(60, 61) L(59, 60) L(58, 59) L(57, 58) L(56, 57) L(55, 56) L(54, 55)
L(53, 54) L(52, 53) L(51, 52) L(50, 51) L(49, 50) L(48, 49) L(47, 48) L(46, 47) L(45, 46)
L(44, 45) L(43, 44) L(42, 43) L(41, 42) L(40, 41) L(39, 40) L(38, 39) L(37, 38) L(36, 37)
L(35, 36) L(34, 35) L(33, 34) L(32, 33) L(31, 32) L(30, 31) L(29, 30) L(28, 29) L(27, 28)
L(26, 27) L(25, 26) L(24, 25) L(23, 24) L(22, 23) L(21, 22) L(20, 21) L(19, 20) L(18, 19)
L(17, 18) L(16, 17) L(15, 16) L(14, 15) L(13, 14) L(12, 13) L(11, 12) L(10, 11) L(9, 10)
L(8, 9) L(7, 8) L(6, 7) L(5, 6) L(4, 5) L(3, 4) L(2, 3) L(1, 2) L(0, 1)

static int givens[81];

/* Returns 1 when the search ended within the budget. */
static int count(void)
{
    for (int mask = 1; mask < 512; ++mask)
        bitsIn[mask] = (unsigned char)(bitsIn[mask >> 1] + (mask & 1));
    for (int i = 0; i < 9; ++i)
        rowUsed[i] = columnUsed[i] = boxUsed[i] = 0;
    openCount = 0;
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9, column = cell % 9, box = row / 3 * 3 + column / 3;
        const int v = givens[cell];
        if (v >= 1 && v <= 9) {
            rowUsed[row] |= 1u << (v - 1);
            columnUsed[column] |= 1u << (v - 1);
            boxUsed[box] |= 1u << (v - 1);
        } else if (v == 0) {
            rowOf[openCount] = &rowUsed[row];
            columnOf[openCount] = &columnUsed[column];
            boxOf[openCount] = &boxUsed[box];
            ++openCount;
        }
    }
    for (int d = 0; d + 1 < openCount; ++d)
        sharesNext[d] = rowOf[d] == rowOf[d + 1] || columnOf[d] == columnOf[d + 1] || boxOf[d] == boxOf[d + 1]
                            ? ALL_DIGITS
                            : 0;
    static unsigned none = ALL_DIGITS; /* past the last open cell */
    rowOf[openCount] = columnOf[openCount] = boxOf[openCount] = &none;
    steps = 1; /* step 0 */
    solutions = deadEnds = 0;
    deepest = 0;
    if (openCount == 0) {
        solutions = 1;
        return 1;
    }
    const unsigned first = freeAt(0);
    if (first == 0) {
        deadEnds = 1;
        return 1;
    }
    return !level0(first);
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: plain_count FILE BUDGET [RUNS]\n");
        return 2;
    }
    FILE *in = fopen(argv[1], "r");
    if (in == NULL) {
        perror(argv[1]);
        return 1;
    }
    int listed = 0;
    if (fscanf(in, "%d", &listed) != 1)
        listed = 0;
    for (int i = 0; i < listed; ++i) {
        int row, column, value;
        if (fscanf(in, " %d,%d,%d", &row, &column, &value) != 3 || row < 0 || row > 8 || column < 0 || column > 8) {
            fprintf(stderr, "%s: not a puzzle file as make_puzzle writes it\n", argv[1]);
            return 1;
        }
        givens[row * 9 + column] = value;
    }
    fclose(in);
    budget = atoll(argv[2]);
    const int runs = argc > 3 ? atoi(argv[3]) : 5;
    if (budget < 1) {
        fprintf(stderr, "plain_count: the budget is at least 1\n");
        return 2;
    }

    int complete = 0;
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        const double start = secondsNow();
        complete = count();
        const double seconds = secondsNow() - start;
        if (run == 0 || seconds < best)
            best = seconds;
    }
    printf("steps %lld%s solutions %lld dead ends %lld deepest %d; best of %d: %.4f s, %.1f M steps/s\n",
           (long long)steps, complete ? "" : " (budget)", (long long)solutions, (long long)deadEnds, deepest, runs,
           best, (double)steps / best / 1e6);
    return 0;
}
