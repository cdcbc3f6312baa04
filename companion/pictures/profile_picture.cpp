/*
 * Draws a search profile as an SVG chart of depth over steps: one filled band from each column's
 * least to greatest depth, a mark above the plot for each column with solutions, and a strip of
 * bars below it scaled to dead ends. Steps map to x across the plot width and depths to y up its
 * height, each with a divisor of at least 1. writeProfilePicture first words a short title for
 * svgOpen, then writes the visible title, axes, band, solution marks, dead-end bars and, when
 * counting stopped early, the budget line, later shapes drawing over earlier ones.
 */
#include "profile_picture.h"

#include "escaped_text.h"
#include "messages.h"
#include "svg_document.h"

#include <inttypes.h>
#include <stdio.h>

namespace {

// Pixel layout: the plot spans x 70 to 930 and y 94 to 380, and the dead-end strip lies at y 420
// to 450, below the step labels.
enum {
    WIDTH = 960,
    HEIGHT = 480,
    PLOT_LEFT = 70,
    PLOT_RIGHT = WIDTH - 30,
    PLOT_TOP = 94,
    PLOT_BOTTOM = HEIGHT - 100,
    DEAD_END_TOP = PLOT_BOTTOM + 40,  // the strip of dead ends, under the step labels
    DEAD_END_HEIGHT = 30,
};

const char style[] =
    ".page { fill: #ffffff; }\n"
    ".title { font-family: sans-serif; font-size: 17px; font-weight: bold; fill: #000000; }\n"
    ".subtitle { font-family: sans-serif; font-size: 14px; fill: #303030; }\n"
    ".axis { stroke: #000000; stroke-width: 1.5; fill: none; }\n"
    ".grid { stroke: #e0e0e0; stroke-width: 1; }\n"
    ".tick { font-family: sans-serif; font-size: 12px; fill: #303030; }\n"
    ".x-tick { text-anchor: middle; }\n"
    ".y-tick { text-anchor: end; }\n"
    ".axis-name { font-family: sans-serif; font-size: 13px; fill: #303030; }\n"
    ".depth { fill: #7fa8e0; stroke: #2a5caa; stroke-width: 1; stroke-linejoin: round; }\n"
    ".solution { fill: #00a000; stroke: #005000; stroke-width: 1; }\n"
    ".dead-end { fill: #c00000; }\n"
    ".budget { stroke: #c00000; stroke-width: 2; stroke-dasharray: 6 4; }\n"
    ".budget-note { font-family: sans-serif; font-size: 13px; fill: #c00000; text-anchor: end; }\n";

const int plotWidth = PLOT_RIGHT - PLOT_LEFT;
const int plotHeight = PLOT_BOTTOM - PLOT_TOP;

// A step's x in proportion to the total: 500 of 1000 steps gives 70 + 860 * 0.5 = 500; with zero
// steps the divisor is 1, so step 0 stays at PLOT_LEFT.
double xOfStep(const SearchProfile *p, int64_t step)
{
    const int64_t steps = p->steps > 0 ? p->steps : 1;
    return PLOT_LEFT + (double)plotWidth * (double)step / (double)steps;
}

// Depth 0 lies on the bottom line and depth openCount on the top line; an openCount of 0 uses 1 as
// divisor.
double yOfDepth(const SearchProfile *p, double depth)
{
    const int top = p->openCount > 0 ? p->openCount : 1;
    return PLOT_BOTTOM - (double)plotHeight * depth / top;
}

// 1, 2 or 5 times a power of ten, so that at most `most` ticks fit `span`.
int64_t tickSpacing(int64_t span, int most)
{
    // Tries 1, 2, 5, 10, 20, 50 and so on, taking the first whose whole spacings in span number
    // below most: span 1000 with most 9 gives 200, for ticks at 0 to 1000.
    static const int64_t multiples[] = {1, 2, 5};
    for (int64_t power = 1;; power *= 10)
        for (const int64_t m : multiples)
            if (span / (m * power) < most)
                return m * power;
}

// 1500 as "1500", 20000 as "20k", 3000000 as "3M".
void stepLabel(int64_t step, char *out, size_t room)
{
    // The M and k forms are used only for exact multiples, so 1500 and 5000 stay whole and 1000000
    // becomes "1M".
    if (step >= 1000000 && step % 1000000 == 0)
        snprintf(out, room, "%" PRId64 "M", step / 1000000);
    else if (step >= 10000 && step % 1000 == 0)
        snprintf(out, room, "%" PRId64 "k", step / 1000);
    else
        snprintf(out, room, "%" PRId64, step);
}

void writeAxes(FILE *out, const SearchProfile *p)
{
    const int64_t stepTick = tickSpacing(p->steps, 9);
    char label[32];
    // A vertical grid line for each tick up to p->steps, its label 18 px below the plot.
    for (int64_t step = 0; step <= p->steps; step += stepTick) {
        const double x = xOfStep(p, step);
        stepLabel(step, label, sizeof label);
        fprintf(out, "<line class=\"grid\" x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\"/>\n", x, PLOT_TOP, x, PLOT_BOTTOM);
        fprintf(out, "<text class=\"tick x-tick\" x=\"%.1f\" y=\"%d\">%s</text>\n", x, PLOT_BOTTOM + 18, label);
    }
    const int depthTick = (int)tickSpacing(p->openCount > 0 ? p->openCount : 1, 9);
    for (int depth = 0; depth <= p->openCount; depth += depthTick) {
        const double y = yOfDepth(p, depth);
        fprintf(out, "<line class=\"grid\" x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\"/>\n", PLOT_LEFT, y, PLOT_RIGHT, y);
        // y + 4 lowers the label's baseline so the number sits about level with its grid line.
        fprintf(out, "<text class=\"tick y-tick\" x=\"%d\" y=\"%.1f\">%d</text>\n", PLOT_LEFT - 8, y + 4, depth);
    }
    // One path draws the left axis down, then the bottom axis to the right.
    fprintf(out, "<path class=\"axis\" d=\"M%d %dV%dH%d\"/>\n", PLOT_LEFT, PLOT_TOP, PLOT_BOTTOM, PLOT_RIGHT);
    fprintf(out, "<text class=\"axis-name\" x=\"%d\" y=\"%d\">depth (open cells filled)</text>\n", PLOT_LEFT - 50,
            PLOT_TOP - 24);  // above the solutions' marks
    fprintf(out, "<text class=\"axis-name\" x=\"%d\" y=\"%d\" text-anchor=\"end\">step</text>\n", PLOT_RIGHT,
            PLOT_BOTTOM + 34);
}

int64_t columnStart(const SearchProfile *p, int column)
{
    return (int64_t)column * p->stepsPerColumn;
}

int64_t columnEnd(const SearchProfile *p, int column)
{
    // The last column may be short: with 100 steps a column and 250 steps, column 2 spans 200 to
    // 250.
    const int64_t end = (int64_t)(column + 1) * p->stepsPerColumn;
    return end < p->steps ? end : p->steps;
}

// One shape from the greatest depths left to right and back along the least.
void writeDepths(FILE *out, const SearchProfile *p)
{
    if (p->columnCount == 0)
        return;
    // One closed polygon: forward along each column's high depth, then back along the lows, so the
    // area between a column's least and greatest depth is filled.
    fputs("<path class=\"depth\" d=\"", out);
    for (int i = 0; i < p->columnCount; ++i)
        fprintf(out, "%c%.1f %.1fH%.1f", i == 0 ? 'M' : 'L', xOfStep(p, columnStart(p, i)),
                yOfDepth(p, p->columns[i].high), xOfStep(p, columnEnd(p, i)));
    for (int i = p->columnCount - 1; i >= 0; --i)
        fprintf(out, "L%.1f %.1fH%.1f", xOfStep(p, columnEnd(p, i)), yOfDepth(p, p->columns[i].low),
                xOfStep(p, columnStart(p, i)));
    fputs("Z\"/>\n", out);
}

void writeSolutions(FILE *out, const SearchProfile *p)
{
    for (int i = 0; i < p->columnCount; ++i)
        if (p->columns[i].solutions > 0) {
            // The mark sits at the column's middle, just above the top line where depth openCount
            // lies; its title gives the count on hover.
            const double x = (xOfStep(p, columnStart(p, i)) + xOfStep(p, columnEnd(p, i))) / 2;
            const double y = yOfDepth(p, p->openCount);
            fprintf(out, "<path class=\"solution\" d=\"M%.1f %.1fl-6 -11h12z\"><title>%" PRId64 " solution%s</title></path>\n",
                    x, y - 2, p->columns[i].solutions, plural(p->columns[i].solutions));
        }
}

// Bars as high as a column's dead ends are many, the most of a column full height.
void writeDeadEnds(FILE *out, const SearchProfile *p)
{
    // Heights scale to the largest count: with most 40, a column of 10 dead ends gets 7.5 of the
    // 30 px.
    int64_t most = 0;
    for (int i = 0; i < p->columnCount; ++i)
        most = p->columns[i].deadEnds > most ? p->columns[i].deadEnds : most;
    fprintf(out, "<text class=\"axis-name\" x=\"%d\" y=\"%d\" text-anchor=\"end\">dead</text>\n", PLOT_LEFT - 8,
            DEAD_END_TOP + 12);
    fprintf(out, "<text class=\"axis-name\" x=\"%d\" y=\"%d\" text-anchor=\"end\">ends</text>\n", PLOT_LEFT - 8,
            DEAD_END_TOP + 27);
    // The strip's labels are drawn even with no dead ends; the bars are not, which also keeps most
    // from being a zero divisor.
    if (most == 0)
        return;
    fputs("<path class=\"dead-end\" d=\"", out);
    for (int i = 0; i < p->columnCount; ++i) {
        if (p->columns[i].deadEnds == 0)
            continue;
        const double height = DEAD_END_HEIGHT * (double)p->columns[i].deadEnds / (double)most;
        const double x0 = xOfStep(p, columnStart(p, i)), x1 = xOfStep(p, columnEnd(p, i));
        // Each bar is at least 1 px wide, so a column narrower than a pixel still shows.
        fprintf(out, "M%.1f %.1fH%.1fV%dH%.1fZ", x0, DEAD_END_TOP + DEAD_END_HEIGHT - height,
                x1 > x0 + 1 ? x1 : x0 + 1, DEAD_END_TOP + DEAD_END_HEIGHT, x0);
    }
    fputs("\"/>\n", out);
}

void writeTitle(FILE *out, const SearchProfile *p, const char *puzzleName, char *title, size_t room)
{
    const int givens = 81 - p->openCount;
    // The long title overwrites the short one already given to svgOpen, in the caller's buffer; it
    // is escaped because the puzzle name goes into markup.
    snprintf(title, room, "%s: %d given%s, %" PRId64 " step%s%s, %" PRId64 " solution%s, %" PRId64 " dead end%s",
             puzzleName, givens, plural(givens), p->steps, plural(p->steps), p->complete ? "" : " counted",
             p->solutions, plural(p->solutions), p->deadEnds, plural(p->deadEnds));
    fprintf(out, "<text class=\"title\" x=\"%d\" y=\"28\">", PLOT_LEFT - 50);
    writeMarkupText(out, title);
    fputs("</text>\n", out);
    char subtitle[160];
    // The subtitle holds only numbers and fixed words, so it is written without escaping.
    if (p->complete)
        snprintf(subtitle, sizeof subtitle, "depth over the steps of the whole search; a column spans %" PRId64
                 " step%s", p->stepsPerColumn, plural(p->stepsPerColumn));
    else
        snprintf(subtitle, sizeof subtitle, "the search goes on past %" PRId64 " steps, where counting stops; a "
                 "column spans %" PRId64 " step%s", p->steps, p->stepsPerColumn, plural(p->stepsPerColumn));
    fprintf(out, "<text class=\"subtitle\" x=\"%d\" y=\"50\">%s</text>\n", PLOT_LEFT - 50, subtitle);
}

// The line at the plot's right edge, and its note above the plot, where no
// depth or mark can lie under it.
void writeBudgetMark(FILE *out)
{
    fprintf(out, "<line class=\"budget\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>\n", PLOT_RIGHT, PLOT_TOP - 24,
            PLOT_RIGHT, PLOT_BOTTOM);
    fprintf(out, "<text class=\"budget-note\" x=\"%d\" y=\"%d\">counting stopped here: the search goes on</text>\n",
            PLOT_RIGHT - 6, PLOT_TOP - 24);
}

}  // namespace

void writeProfilePicture(FILE *out, const SearchProfile *p, const char *puzzleName)
{
    // Room for a long puzzle name with the fixed words; snprintf cuts anything longer.
    char title[4096 + 256];
    // the title element comes first in the document: a first pass to word it
    const int givens = 81 - p->openCount;
    snprintf(title, sizeof title, "The search of %s: depth over %" PRId64 " step%s, %d given%s", puzzleName, p->steps,
             plural(p->steps), givens, plural(givens));
    // The short title and the style sheet go out before any shape.
    svgOpen(out, WIDTH, HEIGHT, title, style);
    writeTitle(out, p, puzzleName, title, sizeof title);
    writeAxes(out, p);
    writeDepths(out, p);
    writeSolutions(out, p);
    writeDeadEnds(out, p);
    // The dashed line and its note appear only for a count that stopped early.
    if (!p->complete)
        writeBudgetMark(out);
    svgClose(out);
}
