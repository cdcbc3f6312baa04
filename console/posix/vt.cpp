/*
 * Formats cursor moves and colour SGR sequences into a caller's buffer, and reads SGR parameters
 * back into a console attribute. putText and putNumber write unterminated bytes and return their
 * length, which each formatter adds up into its own return value. ansiColour swaps bits 0 and 2,
 * turning console colour order into ANSI order, and the same swap undoes it.
 */
#include "vt.h"

#include <string.h>

static int putText(char *out, const char *text)
{
    const int n = (int)strlen(text);
    memcpy(out, text, (size_t)n);
    return n;
}

// Digits are collected least significant first and then reversed; the do-while makes 0 give "0",
// and ten places hold any 32-bit unsigned value.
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
    // CUP takes the row first, so column 5, row 3 gives ESC[3;5H.
    n += putNumber(out + n, (unsigned)row);
    out[n++] = ';';
    n += putNumber(out + n, (unsigned)column);
    out[n++] = 'H';
    return n;
}

// Console colour bits run blue, green, red; ANSI colour numbers run red, green, blue.
static unsigned ansiColour(unsigned consoleBits)
{
    return ((consoleBits & 1u) << 2) | (consoleBits & 2u) | ((consoleBits & 4u) >> 2);
}

int vtColours(char *out, unsigned attribute)
{
    // Only the low byte counts, and attribute 7 becomes SGR 0, the terminal's own defaults, rather
    // than an explicit grey on black.
    if ((attribute & 0xffu) == DEFAULT_ATTRIBUTE)
        return putText(out, VT_DEFAULT_COLOURS);
    // For attribute 0x1E, foreground 0xE has bit 8, giving 90 plus the swap of 6, which is 3, so
    // 93; background 1 gives 40 plus 4, so 44, written as ESC[93;44m.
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

// The inverse of ansiColour: the same swap of the first and third bit.
static unsigned consoleColour(unsigned ansiBits)
{
    return ansiColour(ansiBits);
}

unsigned vtAttributeOfColours(const int *parameters, int count, unsigned inForce)
{
    // No parameters, or a lone 0, is the reset that vtColours writes for the default attribute.
    if (count == 0 || (count == 1 && parameters[0] == 0))
        return DEFAULT_ATTRIBUTE;
    // Starting from the attribute in force keeps the half a sequence leaves alone; parameters
    // outside the four ranges change nothing.
    unsigned attribute = inForce & 0xffu;
    for (int i = 0; i < count; ++i) {
        const int p = parameters[i];
        if (p >= 30 && p <= 37)
            attribute = (attribute & 0xf0u) | consoleColour((unsigned)(p - 30));
        else if (p >= 90 && p <= 97)
            attribute = (attribute & 0xf0u) | 8u | consoleColour((unsigned)(p - 90));
        else if (p >= 40 && p <= 47)
            attribute = (attribute & 0x0fu) | consoleColour((unsigned)(p - 40)) << 4;
        else if (p >= 100 && p <= 107)
            attribute = (attribute & 0x0fu) | (8u | consoleColour((unsigned)(p - 100))) << 4;
    }
    return attribute;
}
