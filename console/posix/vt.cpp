#include "vt.h"

#include <string.h>

static int putText(char *out, const char *text)
{
    const int n = (int)strlen(text);
    memcpy(out, text, (size_t)n);
    return n;
}

static int putNumber(char *out, unsigned value)
{
    char digits[10];
    int n = 0;
    do {
        digits[n++] = (char)('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    return n;
}

int vtCursorTo(char *out, int column, int row)
{
    int n = putText(out, "\x1b[");
    n += putNumber(out + n, (unsigned)row);
    out[n++] = ';';
    n += putNumber(out + n, (unsigned)column);
    out[n++] = 'H';
    return n;
}

int vtEraseCells(char *out, int count)
{
    int n = putText(out, "\x1b[");
    n += putNumber(out + n, (unsigned)count);
    out[n++] = 'X';
    return n;
}

// Console colour bits run blue, green, red; ANSI colour numbers run red, green, blue.
static unsigned ansiColour(unsigned consoleBits)
{
    return ((consoleBits & 1u) << 2) | (consoleBits & 2u) | ((consoleBits & 4u) >> 2);
}

int vtColours(char *out, unsigned attribute)
{
    if ((attribute & 0xffu) == DEFAULT_ATTRIBUTE)
        return putText(out, VT_DEFAULT_COLOURS);
    const unsigned foreground = (attribute & 8u ? 90u : 30u) + ansiColour(attribute);
    const unsigned background = (attribute & 128u ? 100u : 40u) + ansiColour(attribute >> 4);
    int n = putText(out, "\x1b[");
    n += putNumber(out + n, foreground);
    out[n++] = ';';
    n += putNumber(out + n, background);
    out[n++] = 'm';
    return n;
}

int vtSameColours(unsigned a, unsigned b)
{
    return (a & 0xffu) == (b & 0xffu);
}
