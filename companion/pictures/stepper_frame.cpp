/*
 * Renders a walk's step into a grid of character cells with attributes, laid out as the stepper's
 * screen. stepperFrame blanks the grid and then writes the step line, the board view and, once a
 * solution lies behind the walk, the banner, each at its fixed row.
 */
#include "stepper_frame.h"

#include "board_layout.h"
#include "screen_layout.h"
#include "vt.h"

#include <stdio.h>

namespace {

// Text from column 1 of a 1-based row, on one line.
void putText(StepperFrame *frame, int row, const char *text, int length, unsigned char attribute)
{
    FrameCell *line = frame->cells[row - 1];
    // text needs no terminating nul; characters past FRAME_COLUMNS are dropped.
    for (int i = 0; i < length && i < FRAME_COLUMNS; ++i)
        line[i] = FrameCell{text[i], attribute};
}

// The view's lines from the board's top row, its highlighted values in the
// highlight's attribute.
void putBoardView(StepperFrame *frame, const Walk *walk)
{
    BoardViewText view;
    layBoardView(walk->board, walk->openCount, walk->openCells, &view);
    int row = BOARD_TOP_ROW, column = 0, next = 0;
    for (int at = 0; at < view.length; ++at) {
        if (view.bytes[at] == '\n') {
            ++row;
            column = 0;
            continue;
        }
        // next only moves forward, so highlights must come in increasing order of at.
        while (next < view.highlightCount && at >= view.highlights[next].at + view.highlights[next].length)
            ++next;
        const bool lit = next < view.highlightCount && at >= view.highlights[next].at;
        // Rows and columns beyond the frame are clipped.
        if (column < FRAME_COLUMNS && row <= FRAME_ROWS)
            frame->cells[row - 1][column] = FrameCell{view.bytes[at], (unsigned char)(lit ? (int)BOARD_VIEW_HIGHLIGHT : (int)DEFAULT_ATTRIBUTE)};
        ++column;
    }
}

}  // namespace

void blankFrame(StepperFrame *frame)
{
    for (auto &line : frame->cells)
        for (FrameCell &cell : line)
            cell = FrameCell{' ', DEFAULT_ATTRIBUTE};
}

void stepperFrame(const Walk *walk, StepperFrame *frame)
{
    blankFrame(frame);
    char text[64];
    putText(frame, STEP_ROW, text, snprintf(text, sizeof text, STEP_LINE, walk->facts.step), DEFAULT_ATTRIBUTE);
    putBoardView(frame, walk);
    // A solution reaches the banner only after the walk has left its step.
    const int64_t solutionsBefore = walk->facts.solutions - walk->facts.solution;
    if (solutionsBefore > 0)
        putText(frame, BANNER_ROW, text, snprintf(text, sizeof text, SOLUTION_BANNER, solutionsBefore),
                DEFAULT_ATTRIBUTE);
}
