#ifndef COMPANION_SVG_DOCUMENT_H
#define COMPANION_SVG_DOCUMENT_H

// The frame of the SVG 1.1 documents the pictures write: a white page of a
// given size in pixels, its styles in one <style> element, no external
// reference, generic font families only.

#include <stdio.h>

void svgOpen(FILE *out, int width, int height, const char *title, const char *style);
void svgClose(FILE *out);

// Wraps text into lines of at most `columns` characters at blanks (a word
// longer than a line is cut), writing each as a <tspan> of a <text> element
// of class cssClass whose first baseline is at (x, y), lineHeight apart.
// Writes at most maxLines lines, the last ending in "..." when text goes on.
// Returns the number of lines written; with out null, writes nothing and
// returns the number of lines it would write.
int svgWrappedText(FILE *out, const char *text, int columns, int maxLines, double x, double y, double lineHeight,
                   const char *cssClass);

#endif
