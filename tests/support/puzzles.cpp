/*
 * Turns puzzle text into what the stepper sees and back. samplePuzzleText reads the sample file
 * once and keeps it. puzzleFileOf captures writeGivens's output in a memory stream. loadPuzzleText
 * passes text through an in-memory stream to loadGivens and then lists the open cells.
 */
#include "puzzles.h"

#include "puzzle_file.h"
#include "text.h"

#include <stdio.h>
#include <stdlib.h>

const std::string &samplePuzzleText()
{
    static const std::string text = readFile(SOURCE_DIR "/data4_6.txt");
    return text;
}

std::string puzzleFileOf(const int board[][9])
{
    char *bytes = nullptr;
    size_t length = 0;
    FILE *out = open_memstream(&bytes, &length);
    writeGivens(out, board);
    fclose(out);
    std::string text(bytes, length);
    free(bytes);
    return text;
}

LoadedPuzzle loadPuzzleText(const std::string &text)
{
    LoadedPuzzle loaded = {};
    // fmemopen refuses a zero-length buffer; a one-byte one read up to its size 0 is empty.
    FILE *in = fmemopen((void *)(text.empty() ? " " : text.data()), text.size(), "r");
    if (in == nullptr)
        in = fopen("/dev/null", "r");
    loaded.valid = loadGivens(in, loaded.board);
    fclose(in);
    loaded.openCount = listOpenCells(loaded.board, loaded.openCells);
    return loaded;
}
