#include "watch_view.h"

#include "board_view.h"
#include "runtime.h"
#include "screen_layout.h"
#include "utilwin32.h"
#include "watch_keys.h"

#include <inttypes.h>
#include <stdio.h>
#include <string.h>

namespace {

enum { TEXT_TOP = PROMPT_ROW };  // the text starts where the stepper's last prompt would stand

// The view never writes the last column, where a console wraps, and keeps
// to the part of a large window that the console keeps whole.
int usableWidth(int columns)
{
    int rows = 1;
    clampToDrawable(&columns, &rows);
    return columns - 1;
}

int usableRows(int rows)
{
    int columns = 1;
    clampToDrawable(&columns, &rows);
    return rows;
}

void putBlanks(int count)
{
    static const char blanks[] = "                                                                ";
    for (; count > 0; count -= (int)sizeof blanks - 1)
        fwrite(blanks, 1, (size_t)(count < (int)sizeof blanks - 1 ? count : (int)sizeof blanks - 1), stdout);
}

// One row: the text and what follows it, then blanks up to the width over
// what stood there.
void putRowWith(int row, const char *text, int length, const char *after, int width)
{
    const int afterLength = (int)strlen(after);
    if (length > width)
        length = width;
    if (length < 0)
        length = 0;
    const int shownAfter = afterLength < width - length ? afterLength : width - length;
    gotoxy(1, row);
    fwrite(text, 1, (size_t)length, stdout);
    fwrite(after, 1, (size_t)shownAfter, stdout);
    putBlanks(width - length - shownAfter);
}

void putRow(int row, const char *text, int length, int width)
{
    putRowWith(row, text, length, "", width);
}

// The length of the next line of a paragraph that fits the width: up to
// the last blank that fits, or cut hard when a word is longer than the line.
int fittingLength(const char *text, int left, int width)
{
    if (left <= width)
        return left;
    for (int at = width; at > 0; --at)
        if (text[at] == ' ')
            return at;
    return width;
}

// Rows top to bottom hold the text, wrapped; the rest are blanked.
int putWrapped(const char *text, int top, int bottom, int width)
{
    int row = top;
    const char *at = text;
    while (*at != '\0' && row <= bottom) {
        const char *end = strchr(at, '\n');
        const int left = end != nullptr ? (int)(end - at) : (int)strlen(at);
        const int length = fittingLength(at, left, width);
        const char *next = at + length;
        while (*next == ' ')
            ++next;
        if (*next == '\n')
            ++next;
        if (row == bottom && *next != '\0' && width > 4) {  // what fits, up to a blank, and " ..."
            putRowWith(row++, at, fittingLength(at, left, width - 4), " ...", width);
            break;
        }
        putRow(row++, at, length, width);
        at = next;
    }
    const int lastDrawn = row - 1;
    while (row <= bottom)
        putRow(row++, "", 0, width);
    return lastDrawn;
}

}  // namespace

int viewText(const char *text, int columns, int rows)
{
    const int bottom = usableRows(rows);
    const int last = putWrapped(text, TEXT_TOP, bottom, usableWidth(columns));
    gotoxy(1, KEY_WAIT_ROW);  // where the stepper leaves the cursor
    return last;
}

int viewStep(const Walk *walk, const char *text, int columns, int rows, int fresh)
{
    const int width = usableWidth(columns);
    if (fresh)
        clrscr();
    char line[64];
    const int stepLength = snprintf(line, sizeof line, STEP_LINE, walk->facts.step);
    putRow(STEP_ROW, line, stepLength, width);
    printBoard(walk->board, walk->openCount, walk->openCells);
    const int bannerLength = walk->facts.solution ? snprintf(line, sizeof line, SOLUTION_BANNER, walk->facts.solutions) : 0;
    putRow(BANNER_ROW, line, bannerLength, width);
    return viewText(text, columns, rows);
}

int viewKeys(int columns)
{
    clrscr();
    const int width = usableWidth(columns);
    const char *const heading = "sudoku-puzzle watch: the keys";
    putRow(1, heading, (int)strlen(heading), width);
    int row = 3;
    for (const char *line = WATCH_KEY_LIST; *line != '\0'; ++row) {
        const char *end = strchr(line, '\n');
        putRow(row, line, (int)(end - line), width);
        line = end + 1;
    }
    const char *const close = "Any key goes back to the search.";
    putRow(++row, close, (int)strlen(close), width);
    return row;
}

int viewTooSmall(int columns, int rows)
{
    clrscr();
    char message[160];
    snprintf(message, sizeof message,
             "This window is %d x %d. watch needs at least %d x %d: please make it larger (q quits).", columns, rows,
             VIEW_COLUMNS, VIEW_ROWS);
    const int width = columns > 1 ? usableWidth(columns) : 1;
    const int last = putWrapped(message, 1, rows < 1 ? 1 : usableRows(rows), width);
    gotoxy(1, 1);
    return last;
}

void viewLeave(int lastRow, int rows)
{
    if (lastRow < rows) {
        gotoxy(1, lastRow + 1);
    } else {
        gotoxy(1, rows);
        fputs("\n", stdout);
    }
}
