/*
 * Writes text escaped for JSON strings and for XML or HTML markup, the two formats the pictures
 * put text into.
 */
#include "escaped_text.h"

void writeJsonString(FILE *out, const char *text, size_t length)
{
    putc('"', out);
    for (size_t i = 0; i < length; ++i) {
        // Read as unsigned so bytes above 0x7f pass through whole and UTF-8 survives.
        const unsigned char c = (unsigned char)text[i];
        if (c == '"' || c == '\\')
            fprintf(out, "\\%c", c);
        else if (c < 0x20 || c == 0x7f || c == '<')  // '<' also keeps "</script>" out of a page
            fprintf(out, "\\u%04x", c);
        else
            putc(c, out);
    }
    putc('"', out);
}

void writeMarkupText(FILE *out, const char *text)
{
    // Stops at the terminating 0; takes no length.
    for (const char *c = text; *c != '\0'; ++c) {
        switch (*c) {
        case '&': fputs("&amp;", out); break;
        case '<': fputs("&lt;", out); break;
        case '>': fputs("&gt;", out); break;
        case '"': fputs("&quot;", out); break;
        default: putc(*c, out);
        }
    }
}
