/*
 * Draws one step as an SVG: a 9 by 9 board of 48-pixel cells with 0-based labels, and under it a
 * caption made of a head and the step's words, wrapped to 58 columns and cut at 24 lines.
 * writeStepPicture works out the caption first, because its line count sets the picture's height.
 * It then paints in document order: background, marks, grid, digits and labels, so the lines and
 * digits lie over the coloured fills.
 */
#include "step_picture.h"

#include "board_layout.h"
#include "escaped_text.h"
#include "step_story.h"
#include "svg_document.h"

#include <inttypes.h>
#include <stdio.h>

namespace {

enum {
    CELL = 48,
    LEFT = 36,          // room for the column labels
    TOP = 36,           // and the row labels
    BOARD = 9 * CELL,
    // The width is 492: the labels' 36, the board's 432 and a margin of 24. The caption head sits
    // 34 below the board, at y 502.
    WIDTH = LEFT + BOARD + 24,
    CAPTION_TOP = TOP + BOARD + 34,
    LINE_HEIGHT = 20,
    CAPTION_COLUMNS = 58,  // characters of a caption line at its size
    CAPTION_LINES = 24,    // a step that goes back a long way is cut there
};

const char style[] =
    ".page { fill: #ffffff; }\n"
    ".cell { fill: #ffffff; }\n"
    ".cell-line { stroke: #9a9a9a; stroke-width: 1; }\n"
    ".box-line { stroke: #000000; stroke-width: 3; stroke-linecap: square; fill: none; }\n"
    ".label { font-family: sans-serif; font-size: 14px; fill: #707070; text-anchor: middle; }\n"
    ".given, .placed { font-family: sans-serif; font-size: 30px; text-anchor: middle; }\n"
    ".given { fill: #000000; }\n"
    ".placed { fill: #00a000; font-weight: bold; }\n"
    ".working { fill: #d6e6ff; stroke: #1f5fbf; stroke-width: 4; }\n"
    ".refuses { fill: #ffe0b3; stroke: #d07000; stroke-width: 3; stroke-dasharray: 6 4; }\n"
    ".dead-end { fill: #ffd0d0; stroke: #c00000; stroke-width: 4; }\n"
    ".dead-end-cross { stroke: #c00000; stroke-width: 3; }\n"
    ".caption-head { font-family: sans-serif; font-size: 17px; font-weight: bold; fill: #000000; }\n"
    ".caption { font-family: sans-serif; font-size: 15px; fill: #202020; }\n";

int cellX(int column)
{
    return LEFT + column * CELL;
}

int cellY(int row)
{
    return TOP + row * CELL;
}

void writeLabels(FILE *out)
{
    for (int i = 0; i < 9; ++i) {
        // Column labels sit 12 above the board and row labels 16 left of it, 5 below the cell's
        // middle so the 14-pixel text looks centred.
        fprintf(out, "<text class=\"label\" x=\"%d\" y=\"%d\">%d</text>\n", cellX(i) + CELL / 2, TOP - 12, i);
        fprintf(out, "<text class=\"label\" x=\"%d\" y=\"%d\">%d</text>\n", LEFT - 16, cellY(i) + CELL / 2 + 5, i);
    }
}

void writeMarkedCell(FILE *out, int row, int column, const char *cssClass)
{
    // Each mark is inset 2 pixels on every side so its stroke stays within the cell.
    fprintf(out, "<rect class=\"%s\" data-row=\"%d\" data-column=\"%d\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>\n",
            cssClass, row, column, cellX(column) + 2, cellY(row) + 2, CELL - 4, CELL - 4);
}

// What watch's m marks: the cells whose equal values refuse the step's
// digits, and the step's own cell, or the empty cell of a dead end, crossed.
void writeMarks(FILE *out, const StepMarks *marks)
{
    bool refuses[9][9] = {};
    // Cells are collected into a grid first, so a cell named more than once is drawn once, in row
    // order.
    for (int i = 0; i < marks->refusedCount; ++i)
        refuses[marks->refused[i].row][marks->refused[i].column] = true;
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            if (refuses[row][column])
                writeMarkedCell(out, row, column, "refuses");
    // A negative row means the step has no cell of its own to mark.
    if (marks->row < 0)
        return;
    writeMarkedCell(out, marks->row, marks->column, marks->deadEnd ? "dead-end" : "working");
    if (marks->deadEnd) {
        const int x = cellX(marks->column), y = cellY(marks->row);
        // Two diagonals, each drawn 12 pixels in from the cell's corners.
        fprintf(out, "<path class=\"dead-end-cross\" d=\"M%d %dL%d %dM%d %dL%d %d\"/>\n", x + 12, y + 12,
                x + CELL - 12, y + CELL - 12, x + CELL - 12, y + 12, x + 12, y + CELL - 12);
    }
}

// The digits, as the stepper shows them: its view's highlighted values are
// the ones the search placed.
void writeDigits(FILE *out, const Walk *walk)
{
    static BoardViewText view;
    layBoardView(walk->board, walk->openCount, walk->openCells, &view);
    bool placed[81] = {};
    // A digit counts as placed when the view highlights its cell, which is not the same as the
    // cell being open.
    for (int i = 0; i < view.highlightCount; ++i)
        placed[view.highlights[i].cell] = true;
    for (int cell = 0; cell < 81; ++cell) {
        const int row = cell / 9, column = cell % 9, digit = walk->board[row][column];
        // Empty cells, and any value outside 1 to 9, draw nothing.
        if (digit < 1 || digit > 9)
            continue;
        // Adding 11 drops the 30-pixel digits' baseline so they sit near the cell's middle.
        fprintf(out, "<text class=\"%s\" data-row=\"%d\" data-column=\"%d\" x=\"%d\" y=\"%d\">%d</text>\n",
                placed[cell] ? "placed" : "given", row, column, cellX(column) + CELL / 2, cellY(row) + CELL / 2 + 11,
                digit);
    }
}

void writeGrid(FILE *out)
{
    fputs("<path class=\"cell-line\" d=\"", out);
    // Thin lines go at 1 to 8 except 3 and 6. The thick lines at 0, 3, 6 and 9, drawn after them,
    // include the outline.
    for (int i = 1; i < 9; ++i)
        if (i % 3 != 0)
            fprintf(out, "M%d %dV%dM%d %dH%d", cellX(i), TOP, TOP + BOARD, LEFT, cellY(i), LEFT + BOARD);
    fputs("\"/>\n<path class=\"box-line\" d=\"", out);
    for (int i = 0; i <= 9; i += 3)
        fprintf(out, "M%d %dV%dM%d %dH%d", cellX(i), TOP, TOP + BOARD, LEFT, cellY(i), LEFT + BOARD);
    fputs("\"/>\n", out);
}

}  // namespace

void writeStepPicture(FILE *out, const Walk *walk, const SearchCount *size)
{
    const WalkFacts &f = walk->facts;
    char head[160];
    // A search cut at its budget has no known last step, so the head gives only a lower bound.
    if (size->complete)
        snprintf(head, sizeof head, "step %" PRId64 " of %" PRId64 ", depth %d", f.step, size->steps, f.depth);
    else
        snprintf(head, sizeof head, "step %" PRId64 " of more than %" PRId64 ", depth %d", f.step, size->steps,
                 f.depth);
    static char words[1 << 16];
    stepWords(walk, words, sizeof words);
    // The caption is wrapped once just for its line count, because svgOpen needs the height before
    // anything is drawn. For example, 3 lines give 502 + 20 * 4 + 8 = 590.
    const int lines = svgWrappedText(nullptr, words, CAPTION_COLUMNS, CAPTION_LINES, 0, 0, 0, "");
    const int height = CAPTION_TOP + LINE_HEIGHT * (lines + 1) + 8;
    svgOpen(out, WIDTH, height, head, style);
    fprintf(out, "<rect class=\"cell\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>\n", LEFT, TOP, BOARD, BOARD);
    StepMarks marks;
    stepMarks(walk, &marks);
    writeMarks(out, &marks);
    writeGrid(out);
    writeDigits(out, walk);
    writeLabels(out);
    fprintf(out, "<text class=\"caption-head\" x=\"%d\" y=\"%d\">", LEFT, CAPTION_TOP);
    writeMarkupText(out, head);
    fputs("</text>\n", out);
    // The caption text starts one line plus 4 pixels below the head.
    svgWrappedText(out, words, CAPTION_COLUMNS, CAPTION_LINES, LEFT, CAPTION_TOP + LINE_HEIGHT + 4, LINE_HEIGHT,
                   "caption");
    svgClose(out);
}
