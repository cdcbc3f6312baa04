// Fuzzes the puzzle loader: whatever a file holds, the loader reads and
// writes nothing outside the board, and the open-cell list it leads to is
// well formed.

#include "board.h"
#include "puzzle_file.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *in = size > 0 ? fmemopen(const_cast<uint8_t *>(data), size, "r") : fopen("/dev/null", "r");
    if (in == nullptr)
        return 0;
    Board board = {};
    const int valid = loadGivens(in, board);
    fclose(in);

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
