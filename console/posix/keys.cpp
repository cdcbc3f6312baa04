// Key codes from the bytes a terminal sends.

#include "keys.h"

#include "runtime.h"

enum { ESC = 0x1b };

int keyOfByte(unsigned char byte)
{
    if (byte == 0x7f || byte == '\b')
        return KEY_BACKSPACE;
    if (byte == '\r' || byte == '\n')
        return KEY_ENTER;
    return byte;
}

// The bytes ran out inside a key: wait for more, or take what came.
static int endedEarly(size_t length, int cutShort, int key, size_t *used)
{
    if (!cutShort)
        return KEY_NEED_MORE;
    *used = length;
    return key;
}

static int isFinalByte(unsigned char c)
{
    return c >= 0x40 && c <= 0x7e;
}

// Parameter bytes (digits, ';' ...) and intermediate bytes (' ' to '/').
static int isInnerByte(unsigned char c)
{
    return c >= 0x20 && c <= 0x3f;
}

// The final bytes that name a key by themselves, in CSI and SS3 alike.
static int letterKey(unsigned char final)
{
    switch (final) {
    case 'A': case 'a': return KEY_UP;  // lower case: rxvt's, with Shift (CSI) or Ctrl (SS3)
    case 'B': case 'b': return KEY_DOWN;
    case 'C': case 'c': return KEY_RIGHT;
    case 'D': case 'd': return KEY_LEFT;
    case 'H': return KEY_HOME;
    case 'F': return KEY_END;
    }
    return KEY_OTHER;
}

static int csiKey(int number, unsigned char final)
{
    switch (final) {
    case '~': case '$': case '^': case '@':  // vt220's; rxvt's with Shift, Ctrl, both
        switch (number) {
        case 1: case 7: return KEY_HOME;
        case 4: case 8: return KEY_END;
        case 5: return KEY_PAGE_UP;
        case 6: return KEY_PAGE_DOWN;
        }
        return KEY_OTHER;
    }
    return letterKey(final);
}

// A CSI or SS3 sequence whose introducer ('[' or 'O') is bytes[start - 1].
static int decodeSequence(const unsigned char *bytes, size_t length, size_t start, int cutShort, size_t *used)
{
    const int csi = bytes[start - 1] == '[';
    size_t i = start;
    if (csi && i < length && bytes[i] == '[') {  // the Linux console's F1 to F5
        if (++i == length)
            return endedEarly(length, cutShort, KEY_OTHER, used);
        *used = isFinalByte(bytes[i]) ? i + 1 : i;
        return KEY_OTHER;
    }
    int number = 0;  // the first parameter
    int inNumber = 1;
    for (; i < length && i < KEY_SEQUENCE_MAX; ++i) {
        const unsigned char c = bytes[i];
        if (inNumber && c >= '0' && c <= '9') {
            number = number < 1000 ? number * 10 + (c - '0') : number;
        } else if (isFinalByte(c) || (csi && c == '$')) {
            *used = i + 1;
            return csi ? csiKey(number, c) : letterKey(c);
        } else if (isInnerByte(c)) {
            inNumber = 0;
        } else {
            *used = i;  // no sequence holds this byte: the one before it was cut short
            return KEY_OTHER;
        }
    }
    if (i == KEY_SEQUENCE_MAX) {
        *used = i;
        return KEY_OTHER;
    }
    return endedEarly(length, cutShort, KEY_OTHER, used);
}

// One character: a byte, or a UTF-8 lead byte and the continuation bytes it announces.
static int decodeCharacter(const unsigned char *bytes, size_t length, int cutShort, size_t *used)
{
    const unsigned char lead = bytes[0];
    const size_t size = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3
                        : lead >= 0xf0 && lead <= 0xf4 ? 4 : 1;
    size_t i = 1;
    while (i < size && i < length && (bytes[i] & 0xc0) == 0x80)
        ++i;
    if (i < size && i == length && !cutShort)
        return KEY_NEED_MORE;
    *used = i;
    return i == 1 ? keyOfByte(lead) : KEY_OTHER;
}

int decodeKey(const unsigned char *bytes, size_t length, int cutShort, size_t *used)
{
    if (bytes[0] != ESC)
        return decodeCharacter(bytes, length, cutShort, used);
    if (length == 1)
        return endedEarly(length, cutShort, KEY_ESCAPE, used);
    size_t introducer = 1;
    if (bytes[1] == ESC) {  // Meta with a sequence, or two Escapes sent together
        if (length == 2)
            return endedEarly(length, cutShort, KEY_ESCAPE, used);
        if (bytes[2] != '[' && bytes[2] != 'O') {
            *used = 2;
            return KEY_ESCAPE;
        }
        introducer = 2;
    }
    if (bytes[introducer] == '[' || bytes[introducer] == 'O')
        return decodeSequence(bytes, length, introducer + 1, cutShort, used);
    // Meta with a character
    if (decodeCharacter(bytes + 1, length - 1, cutShort, used) == KEY_NEED_MORE)
        return KEY_NEED_MORE;
    ++*used;
    return KEY_OTHER;
}
