/*
 * Writes the frame of an SVG document and lays text out as wrapped lines of tspans inside one text
 * element. svgOpen comes before any content and svgClose after it. svgWrappedText sits between
 * them, or, given a null stream, only counts the lines it would write.
 */
#include "svg_document.h"

#include "escaped_text.h"

#include <string.h>

void svgOpen(FILE *out, int width, int height, const char *title, const char *style)
{
    fprintf(out,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%d\" height=\"%d\" "
            "viewBox=\"0 0 %d %d\">\n<title>",
            width, height, width, height);
    // The title goes through writeMarkupText, but the style is placed as it is inside a CDATA
    // section.
    writeMarkupText(out, title);
    fprintf(out, "</title>\n<style type=\"text/css\"><![CDATA[\n%s]]></style>\n", style);
    fprintf(out, "<rect class=\"page\" x=\"0\" y=\"0\" width=\"%d\" height=\"%d\"/>\n", width, height);
}

void svgClose(FILE *out)
{
    fputs("</svg>\n", out);
}

namespace {

// The length of the next line that fits: up to the last blank that fits,
// the blanks before it left off, or cut hard when a word is longer than the
// line.
int fittingLength(const char *text, int left, int columns)
{
    // When the rest of the text fits, it is the whole line.
    if (left <= columns)
        return left;
    // The scan starts at index columns, the first character past the line, so a blank there means
    // the word before it ends exactly at the line's end: "ab cd ef" with columns 5 has a blank at
    // 5 and gives "ab cd".
    for (int at = columns; at > 0; --at)
        if (text[at] == ' ') {
            // Backs over a run of blanks so the line does not end in them; when the blanks reach
            // back to the start, the loop ends and the line is cut hard at columns.
            while (at > 0 && text[at - 1] == ' ')
                --at;
            if (at > 0)
                return at;
        }
    return columns;
}

}  // namespace

int svgWrappedText(FILE *out, const char *text, int columns, int maxLines, double x, double y, double lineHeight,
                   const char *cssClass)
{
    if (out != nullptr)
        fprintf(out, "<text class=\"%s\" x=\"%g\" y=\"%g\">", cssClass, x, y);
    int lines = 0;
    const char *at = text;
    int left = (int)strlen(text);
    char line[512];
    while (left > 0 && lines < maxLines) {
        // Lines are capped at sizeof line - 4, that is 508 characters, so a cut line plus "..."
        // and its terminator fit in the buffer.
        int length = fittingLength(at, left, columns < (int)sizeof line - 4 ? columns : (int)sizeof line - 4);
        memcpy(line, at, (size_t)length);
        line[length] = '\0';
        at += length;
        left -= length;
        // Blanks after the cut start no line.
        while (left > 0 && *at == ' ') {
            ++at;
            --left;
        }
        // Only on the last line allowed, and only while text remains, three dots replace the
        // line's end: with columns 10 and a 10-character line, the dots go at index 7.
        if (left > 0 && lines + 1 == maxLines)
            strcpy(line + (length > columns - 3 ? columns - 3 : length), "...");
        if (out != nullptr) {
            // The first tspan sits on y; each later one moves down by lineHeight through dy.
            fprintf(out, "<tspan x=\"%g\" dy=\"%g\">", x, lines == 0 ? 0.0 : lineHeight);
            writeMarkupText(out, line);
            fputs("</tspan>", out);
        }
        ++lines;
    }
    if (out != nullptr)
        fputs("</text>\n", out);
    return lines;
}
