#include "puzzle_file_look.h"

namespace {

// Digits, and where `triple` is set, two commas among them, blanks around:
// the count line and the first given of the stepper's puzzle file.
bool readsAs(const TextLine *line, bool triple)
{
    int digits = 0, commas = 0;
    for (int i = 0; i < line->length; ++i) {
        const int c = line->characters[i];
        digits += c >= '0' && c <= '9';
        commas += c == ',';
        if (!(c >= '0' && c <= '9') && c != ',' && c != ' ' && c != '\t' && c != '-' && c != '+')
            return false;
    }
    return digits > 0 && commas == (triple ? 2 : 0);
}

}  // namespace

void notePuzzleFileLine(PuzzleFileLook *look, const TextLine *line, int blank)
{
    if (blank || look->nonBlankLines >= 2)
        return;
    const bool fits = readsAs(line, look->nonBlankLines == 1);
    look->looksLikeOne = fits && look->nonBlankLines++ == 1;
    if (!fits)
        look->nonBlankLines = 2;
}
