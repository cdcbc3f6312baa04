/*
 * Holds the parts that picture, page, profile and record share. They read their words, start the
 * puzzle's walk, parse step numbers and paces, and write their output. Output goes to a file or to
 * standard output, in binary mode on Windows, so the bytes are the same on every system.
 * closePictureOutput reports any failed write and removes a partly written regular file.
 */
#include "picture_output.h"

#include "commands.h"
#include "messages.h"
#include "puzzle_check.h"
#include "report.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

bool isStandardOutput(const char *path)
{
    return path == nullptr || strcmp(path, "-") == 0;
}

}  // namespace

bool readDrawingWords(const char *command, int argc, char **argv, const Option *options, int optionCount,
                      const char **values, const char **path, int *status)
{
    int operands = 0;
    // The puzzle file is looked for only when the words were read. *status matters only when false
    // is returned: SHOW_HELP for help, or 2.
    const WordsResult words = readWords(command, argc, argv, options, optionCount, values, &operands);
    *path = words == WORDS_READ ? puzzleFileOperand(command, operands, argv) : nullptr;
    *status = words == WORDS_HELP ? SHOW_HELP : 2;
    return *path != nullptr;
}

int startPuzzleWalk(const char *path, Walk *walk)
{
    static Puzzle puzzle;
    if (!diagnosePuzzle(path, &puzzle))
        return 0;
    walkStart(walk, puzzle.board, puzzle.openCount, puzzle.openCells);
    return 1;
}

// Digits only, so a sign, a space or an empty string gives -1. All zeros, as in "000", give 0,
// which positiveCount would not return as a count; a number past INT64_MAX also gives -1.
int64_t stepNumber(const char *text)
{
    const size_t length = strlen(text);
    if (length == 0 || strspn(text, "0123456789") != length)
        return -1;
    if (strspn(text, "0") == length)
        return 0;
    const int64_t n = positiveCount(text, INT64_MAX);
    return n > 0 ? n : -1;
}

// For "12.5", whole is 2, fraction is 1 and length is 4. "5." is taken as 5, and "." alone is
// refused because it has no digit. A pace outside least to most gives 0.
double paceNumber(const char *text, double least, double most)
{
    const size_t whole = strspn(text, "0123456789");
    const size_t fraction = text[whole] == '.' ? strspn(text + whole + 1, "0123456789") : 0;
    const size_t length = whole + (text[whole] == '.' ? 1 + fraction : 0);
    if (text[length] != '\0' || whole + fraction == 0)
        return 0;
    const double pace = strtod(text, nullptr);
    return pace >= least && pace <= most ? pace : 0;
}

FILE *openPictureOutput(const char *path)
{
    if (isStandardOutput(path)) {
#ifdef _WIN32
        // Without this, the C runtime would turn each newline into CR LF.
        _setmode(_fileno(stdout), _O_BINARY);  // the same bytes as on other systems
#endif
        outputWhenReaderGone(OUTPUT_FAILS);  // a picture cut short is no picture
        return stdout;
    }
    FILE *out = fopen(path, "wb");
    if (out == nullptr)
        sayCannot("write", path, errno);
    return out;
}

int closePictureOutput(FILE *out, const char *path)
{
    if (out == stdout) {
        outputDone();
        return 1;
    }
    // errno is cleared first so that a stale value is not reported. EIO stands in when a failure
    // sets no errno.
    errno = 0;
    int why = fflush(out) != 0 || ferror(out) ? (errno != 0 ? errno : EIO) : 0;
    // A device or a FIFO written to is not ours to remove.
    struct stat written;
    // Checked before fclose, since the descriptor is gone after it.
    const bool regular = fstat(fileno(out), &written) == 0 && S_ISREG(written.st_mode);
    if (fclose(out) != 0 && why == 0)
        why = errno != 0 ? errno : EIO;
    if (why == 0)
        return 1;
    sayCannot("write", path, why);
    if (regular)
        remove(path);
    return 0;
}
