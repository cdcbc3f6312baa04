// Fuzzes the puzzle loader: whatever a file holds, the loader reads and
// writes nothing outside the board, the open-cell list it leads to is well
// formed, and the reading told to an observer reaches the same verdict and
// board as the stepper's.

#include "board.h"
#include "puzzle_file.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static FILE *openData(const uint8_t *data, size_t size)
{
    return size > 0 ? fmemopen(const_cast<uint8_t *>(data), size, "r") : fopen("/dev/null", "r");
}

static void ignore(void *, const LoadEvent *)
{
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *in = openData(data, size);
    if (in == nullptr)
        return 0;
    Board board = {};
    const int valid = loadGivens(in, board);
    fclose(in);

    in = openData(data, size);
    if (in == nullptr)
        return 0;
    Board observed = {};
    const int observedValid = loadGivensObserved(in, observed, LOOK_PAST_BLANKS, ignore, nullptr);
    fclose(in);
    if (observedValid != valid || memcmp(observed, board, sizeof board) != 0)
        abort();

    int openCells[81];
    const int openCount = listOpenCells(board, openCells);
    if (valid != 0 && valid != 1)
        abort();
    if (openCount < 0 || openCount > 81)
        abort();
    for (int i = 0; i < openCount; ++i) {
        if (openCells[i] < 0 || openCells[i] > 80 || (i > 0 && openCells[i] <= openCells[i - 1]))
            abort();
        if (board[openCells[i] / 9][openCells[i] % 9] != 0)
            abort();
    }
    return 0;
}
