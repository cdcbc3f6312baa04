/*
 * Names, for messages, a character met, a conflict place or an input path. The describe functions
 * return a fixed literal where one fits, else write into the caller's room and return it.
 */
#include "naming.h"

#include "utf8.h"

#include <string.h>

const char *describeCharacter(int c, char room[16])
{
    if (c == EOF)
        return "the end of the file";
    if (c == '\n' || c == '\r')
        return "the end of the line";
    if (c == ' ' || c == '\t')
        return "a blank";
    if (c > ' ' && c < 0x7f)
        snprintf(room, 16, "'%c'", c);
    else
        snprintf(room, 16, "byte 0x%02x", (unsigned)(unsigned char)c);
    return room;
}

const char *describeCodePoint(long c, char room[32])
{
    if (c < 0x80)
        return describeCharacter((int)c, room);
    if (isByteNotText(c))
        return describeCharacter((int)(c - BYTE_NOT_TEXT), room);
    char utf8[5];
    encodeUtf8(c, utf8);
    snprintf(room, 32, "'%s' (U+%04lX)", utf8, (unsigned long)c);
    return room;
}

const char *placeName(ConflictPlace place)
{
    return place == IN_COLUMN ? "column" : place == IN_ROW ? "row" : "box";
}

const char *inputName(const char *path)
{
    return strcmp(path, "-") == 0 ? "standard input" : path;
}
