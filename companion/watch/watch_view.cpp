#include "watch_view.h"

#include "board_view.h"
#include "messages.h"
#include "runtime.h"
#include "utilwin32.h"
#include "watch_keys.h"
#include "watch_layout.h"

#include <inttypes.h>
#include <stdio.h>
#include <string.h>

namespace {

// Marks on the board, as console attributes (background high, text low):
// each pair sets both colours, so it reads the same on a dark and on a
// light terminal, and in the Windows console.
enum {
    MARK_CELL = 0xB0,      // the step's cell: black on bright cyan
    MARK_REFUSES = 0x4F,   // a cell whose value refuses a digit: bright white on red
    MARK_DEAD_END = 0xE0,  // the cell of a dead end, which stays empty: black on bright yellow
};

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

// A row of the page: where it starts and how wide it is.
struct Slot {
    int row, left, width;
};

enum { SLOTS_MAX = 256 };

// The rows of the page, top to bottom: beside the board, then below the
// stepper's rows in a taller window.
int pageSlots(int columns, int rows, Slot slots[SLOTS_MAX])
{
    const int width = usableWidth(columns);
    int count = 0;
    for (int row = 1; row <= PANEL_BOTTOM_ROW; ++row)
        slots[count++] = Slot{row, PANEL_COLUMN, width - PANEL_COLUMN + 1};
    for (int row = BELOW_TOP_ROW; row <= usableRows(rows) && count < SLOTS_MAX; ++row)
        slots[count++] = Slot{row, 1, width};
    return count;
}

// The text and what follows it in a slot, then blanks over what stood there.
void putSlot(const Slot &s, const char *text, int length, const char *after)
{
    const int afterLength = (int)strlen(after);
    if (length > s.width)
        length = s.width;
    const int shownAfter = afterLength < s.width - length ? afterLength : s.width - length;
    gotoxy(s.left, s.row);
    fwrite(text, 1, (size_t)length, stdout);
    fwrite(after, 1, (size_t)shownAfter, stdout);
    putBlanks(s.width - length - shownAfter);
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

// Puts text from slot `first` on, its lines split at '\n' and wrapped; the
// last slot ends in " ..." when more is left. Returns the slot after the
// last one written.
int putFlow(const char *text, const Slot *slots, int first, int count)
{
    int slot = first;
    const char *at = text;
    while (*at != '\0' && slot < count) {
        const int width = slots[slot].width;
        const char *end = strchr(at, '\n');
        const int left = end != nullptr ? (int)(end - at) : (int)strlen(at);
        const int length = fittingLength(at, left, width);
        const char *next = at + length;
        while (*next == ' ')
            ++next;
        if (*next == '\n')
            ++next;
        if (slot == count - 1 && *next != '\0' && width > 4) {
            putSlot(slots[slot++], at, fittingLength(at, left, width - 4), " ...");
            break;
        }
        putSlot(slots[slot++], at, length, "");
        at = next;
    }
    return slot;
}

void putColoured(const char *text, unsigned short attribute)
{
    const unsigned short held = setTextColor(attribute);
    fputs(text, stdout);
    setTextColor(held);
}

// What the colours of the marks mean, in them.
void putMarksKey(const Slot &s)
{
    static const struct {
        const char *words;
        unsigned short attribute;
    } keys[] = {{" cell ", MARK_CELL}, {" refuses ", MARK_REFUSES}, {" dead end ", MARK_DEAD_END}};
    gotoxy(s.left, s.row);
    int used = 0;
    for (const auto &k : keys) {
        const int length = (int)strlen(k.words);
        if (used + length + 1 > s.width)
            break;
        if (used > 0) {
            fputc(' ', stdout);
            ++used;
        }
        putColoured(k.words, k.attribute);
        used += length;
    }
    putBlanks(s.width - used);
}

int putPage(const Walk *walk, const WatchPage *page, int columns, int rows)
{
    static Slot slots[SLOTS_MAX];
    const int count = pageSlots(columns, rows, slots);
    int slot = putFlow(page->status, slots, 0, count);
    if (page->marks != nullptr && slot < count)
        putMarksKey(slots[slot++]);
    int lastRow = slot > 0 ? slots[slot - 1].row : 0;
    if (slot < count)
        putSlot(slots[slot++], "", 0, "");  // a blank row before the words
    const int wordsFrom = slot;
    slot = putFlow(page->words, slots, slot, count);
    if (slot > wordsFrom)
        lastRow = slots[slot - 1].row;
    for (; slot < count; ++slot)
        putSlot(slots[slot], "", 0, "");
    if (walk->facts.solution && lastRow < BANNER_ROW)
        lastRow = BANNER_ROW;
    return lastRow > BOARD_BOTTOM_ROW ? lastRow : BOARD_BOTTOM_ROW;
}

// Where the board view puts a cell's field, "%2d " or three blanks: under
// its two header rows a row of fields and a separator for each board row;
// a label of five columns, then four columns a cell.
int fieldRow(int row)
{
    return BOARD_TOP_ROW + 2 + 2 * row;
}

int fieldColumn(int column)
{
    return 6 + 4 * column;
}

// One field of the board view again, in the colours of a mark.
void putMark(const Walk *walk, int row, int column, unsigned short attribute)
{
    const int value = walk->board[row][column];
    char field[16];
    if (value > 0)
        snprintf(field, sizeof field, "%2d ", value);
    else
        snprintf(field, sizeof field, "   ");
    gotoxy(fieldColumn(column), fieldRow(row));
    putColoured(field, attribute);
}

void putMarks(const Walk *walk, const StepMarks *marks)
{
    for (int i = 0; i < marks->refusedCount; ++i)
        putMark(walk, marks->refused[i].row, marks->refused[i].column, MARK_REFUSES);
    if (marks->row >= 0)
        putMark(walk, marks->row, marks->column, marks->deadEnd ? MARK_DEAD_END : MARK_CELL);
}

// A row from column 1: the text, then blanks up to the width.
void putRow(int row, const char *text, int length, int width)
{
    putSlot(Slot{row, 1, width}, text, length, "");
}

}  // namespace

int viewPage(const Walk *walk, const WatchPage *page, int columns, int rows)
{
    const int lastRow = putPage(walk, page, columns, rows);
    gotoxy(1, KEY_WAIT_ROW);  // where the stepper leaves the cursor
    return lastRow;
}

int viewStep(const Walk *walk, const WatchPage *page, int columns, int rows, int fresh)
{
    if (fresh)
        clrscr();
    char line[64];
    const int stepLength = snprintf(line, sizeof line, STEP_LINE, walk->facts.step);
    putRow(STEP_ROW, line, stepLength, BOARD_VIEW_COLUMNS);
    printBoard(walk->board, walk->openCount, walk->openCells);
    if (page->marks != nullptr)
        putMarks(walk, page->marks);
    const int bannerLength = walk->facts.solution ? snprintf(line, sizeof line, SOLUTION_BANNER, walk->facts.solutions) : 0;
    putRow(BANNER_ROW, line, bannerLength, usableWidth(columns));
    return viewPage(walk, page, columns, rows);
}

int viewKeys(int columns, int playPaused)
{
    clrscr();
    const int width = usableWidth(columns);
    const char *const heading = TOOL_NAME " watch: the keys";
    putRow(1, heading, (int)strlen(heading), width);
    int row = 3;
    for (const char *line = WATCH_KEY_LIST; *line != '\0'; ++row) {
        const char *end = strchr(line, '\n');
        putRow(row, line, (int)(end - line), width);
        line = end + 1;
    }
    const char *const close = playPaused ? "Play is paused while this list is open; any key closes it, and play goes on."
                                         : "Any key goes back to the search.";
    putRow(++row, close, (int)strlen(close), width);
    gotoxy(1, KEY_WAIT_ROW);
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
    const int bottom = rows < 1 ? 1 : usableRows(rows);
    static Slot slots[SLOTS_MAX];
    int count = 0;
    for (int row = 1; row <= bottom && count < SLOTS_MAX; ++row)
        slots[count++] = Slot{row, 1, width};
    const int last = putFlow(message, slots, 0, count);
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
