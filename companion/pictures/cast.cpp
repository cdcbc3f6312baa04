#include "cast.h"

#include "escaped_text.h"
#include "screen_layout.h"
#include "vt.h"

#include <string.h>

namespace {

// The bytes of one frame: at most a cursor move a row and a colour change and
// a character a cell.
struct Bytes {
    char data[FRAME_ROWS * (VT_SEQUENCE_MAX + FRAME_COLUMNS * (VT_SEQUENCE_MAX + 1)) + 3 * VT_SEQUENCE_MAX];
    int length;
    unsigned pen;  // the attribute the terminal writes in
};

void add(Bytes *b, const char *text, int length)
{
    memcpy(b->data + b->length, text, (size_t)length);
    b->length += length;
}

void addCursorTo(Bytes *b, int column, int row)
{
    b->length += vtCursorTo(b->data + b->length, column, row);
}

void addColours(Bytes *b, unsigned attribute)
{
    if (b->pen == attribute)
        return;
    b->length += vtColours(b->data + b->length, attribute);
    b->pen = attribute;
}

bool sameCell(FrameCell a, FrameCell b)
{
    return a.character == b.character && a.attribute == b.attribute;
}

// Each row's cells from the first that changes to the last, written over.
void addChanges(Bytes *b, const StepperFrame *from, const StepperFrame *to)
{
    for (int row = 0; row < FRAME_ROWS; ++row) {
        const FrameCell *was = from->cells[row], *now = to->cells[row];
        int first = 0, last = FRAME_COLUMNS - 1;
        while (first < FRAME_COLUMNS && sameCell(was[first], now[first]))
            ++first;
        if (first == FRAME_COLUMNS)
            continue;
        while (sameCell(was[last], now[last]))
            --last;
        addCursorTo(b, first + 1, row + 1);
        for (int column = first; column <= last; ++column) {
            addColours(b, now[column].attribute);
            add(b, &now[column].character, 1);
        }
    }
    addColours(b, DEFAULT_ATTRIBUTE);
}

}  // namespace

void castStart(CastRecording *cast, FILE *out, const char *title)
{
    cast->out = out;
    cast->frames = 0;
    blankFrame(&cast->shown);
    fprintf(out, "{\"version\": 2, \"width\": %d, \"height\": %d, \"title\": ", FRAME_COLUMNS, FRAME_ROWS);
    writeJsonString(out, title, strlen(title));
    fputs("}\n", out);
}

void castFrame(CastRecording *cast, double seconds, const StepperFrame *frame)
{
    static Bytes b;
    b.length = 0;
    b.pen = DEFAULT_ATTRIBUTE;
    if (cast->frames == 0) {
        // A terminal that plays it may be in other colours, with text on it.
        b.pen = ~0u;
        addColours(&b, DEFAULT_ATTRIBUTE);
        add(&b, VT_ERASE_SCREEN VT_ERASE_SCROLLBACK, (int)sizeof VT_ERASE_SCREEN VT_ERASE_SCROLLBACK - 1);
    }
    addChanges(&b, &cast->shown, frame);
    addCursorTo(&b, 1, KEY_WAIT_ROW);
    fprintf(cast->out, "[%.6f, \"o\", ", seconds);
    writeJsonString(cast->out, b.data, (size_t)b.length);
    fputs("]\n", cast->out);
    cast->shown = *frame;
    ++cast->frames;
}
