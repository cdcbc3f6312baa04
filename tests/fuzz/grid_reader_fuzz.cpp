// Fuzzes the companion's reading of grids: whatever a text holds, the
// reading ends, keeps within its bounds, and gives only grids of digits 0 to
// 9 at places inside the text; and the same text read from a stream and from
// an argument gives the same grids and problems.

#include "grid_reader.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

// Each grid or problem, written down so that two readings can be compared.
std::string readAll(TextInput *text, size_t size)
{
    static GridReader reader;
    static GridRecord record;
    GridProblem problem;
    startGrids(&reader, text);
    std::string seen;
    for (GridResult r; (r = nextGrid(&reader, &record, &problem)) != GRID_NONE_LEFT;) {
        if (r == GRID_REFUSED) {
            if (problem.at.line < 1 || problem.at.column < 1 || problem.text[0] == '\0')
                abort();
            seen += "problem " + std::to_string(problem.at.line) + ":" + std::to_string(problem.at.column) + " " +
                    problem.text + "\n";
            continue;
        }
        const Grid *grids[] = {&record.puzzle, &record.second};
        for (int g = 0; g < (record.hasSecond ? 2 : 1); ++g) {
            for (int cell = 0; cell < 81; ++cell) {
                const CellAt at = grids[g]->at[cell];
                if (grids[g]->digits[cell] < 0 || grids[g]->digits[cell] > 9)
                    abort();
                if (at.line < 1 || at.column < 1 || (size_t)at.line > size + 1 || (size_t)at.column > size + 1)
                    abort();
                seen += (char)('0' + grids[g]->digits[cell]);
            }
            seen += "\n";
        }
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *in = size > 0 ? fmemopen(const_cast<uint8_t *>(data), size, "rb") : fopen("/dev/null", "rb");
    if (in == nullptr)
        return 0;
    static TextInput text;
    textFromStream(&text, in);
    const std::string fromStream = readAll(&text, size);
    fclose(in);
    if (memchr(data, 0, size) == nullptr) {  // an argument cannot hold a NUL
        const std::string argument(reinterpret_cast<const char *>(data), size);
        textFromString(&text, argument.c_str());
        if (readAll(&text, size) != fromStream)
            abort();
    }
    return 0;
}
