/*
 * Classifies UTF-8 lead bytes, gives the least code point each length may encode and writes code
 * points as UTF-8, so a decoder can refuse overlong forms and a message can print a character.
 */
#include "utf8.h"

int isByteNotText(long c)
{
    return c >= BYTE_NOT_TEXT && c <= BYTE_NOT_TEXT + 0xff;
}

int utf8Continuations(int lead)
{
    if (lead < 0x80)
        return 0;
    if (lead >= 0xc2 && lead <= 0xdf)
        return 1;
    if (lead >= 0xe0 && lead <= 0xef)
        return 2;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 3;
    return -1;
}

long utf8Smallest(int continuations)
{
    static const long smallest[] = {0, 0x80, 0x800, 0x10000};
    // continuations must be 0 to 3, so the -1 of a bad lead is checked before this.
    return smallest[continuations];
}

int encodeUtf8(long c, char out[5])
{
    int length = 0;
    if (c < 0x80) {
        out[length++] = (char)c;
    } else if (c < 0x800) {
        out[length++] = (char)(0xc0 | c >> 6);
        out[length++] = (char)(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        // For 0x2500: 0xe0|2, 0x80|0x14, 0x80|0 gives e2 94 80.
        out[length++] = (char)(0xe0 | c >> 12);
        out[length++] = (char)(0x80 | (c >> 6 & 0x3f));
        out[length++] = (char)(0x80 | (c & 0x3f));
    } else {
        out[length++] = (char)(0xf0 | c >> 18);
        out[length++] = (char)(0x80 | (c >> 12 & 0x3f));
        out[length++] = (char)(0x80 | (c >> 6 & 0x3f));
        out[length++] = (char)(0x80 | (c & 0x3f));
    }
    out[length] = '\0';
    return length;
}
