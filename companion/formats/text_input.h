#ifndef COMPANION_TEXT_INPUT_H
#define COMPANION_TEXT_INPUT_H

// Text as people save it, a line at a time: UTF-8 with or without a byte
// order mark, UTF-16 with a byte order mark in either byte order (or without
// one, told by NULs alternating with ASCII), and LF, CR LF or CR line ends. Characters are Unicode code points; a byte that is not UTF-8 is kept
// as BYTE_NOT_TEXT + the byte, so that a message can name it.
//
// Reading is bounded: a line keeps at most LINE_MAX_CHARACTERS, and a longer
// one stops there, the rest of it read only when the next line is asked for.

#include "utf8.h"

#include <stdio.h>

enum { LINE_MAX_CHARACTERS = 4096 };

enum TextEncoding { TEXT_UNKNOWN, TEXT_UTF8, TEXT_UTF16LE, TEXT_UTF16BE };

struct TextInput {
    FILE *in;          // the stream, or nullptr to read text
    const char *text;  // the argument read as the text
    size_t at;         // in text
    TextEncoding encoding;
    int ahead[4];      // bytes read ahead and given back, last first
    int aheadCount;
    long heldCharacter;  // a character read ahead, or -1
    long nextLine;       // the number the next line gets
    int inLongLine;      // the last line was too long: its rest comes first
    int over;            // the end of the text was met
    int readError;       // errno of a read that failed; the text ends there
};

struct TextLine {
    long number;  // from 1
    int length;   // characters kept
    int tooLong;  // more than LINE_MAX_CHARACTERS: the rest is unread
    int characters[LINE_MAX_CHARACTERS];
};

// The encoding that the first bytes of a text (count of them, up to 4) say,
// and how many of them are its byte order mark.
TextEncoding encodingOfStart(const int *bytes, int count, int *markLength);

void textFromStream(TextInput *t, FILE *in);
void textFromString(TextInput *t, const char *text);

// The next line; 0 at the end of the text or at a failed read (readError).
int readLine(TextInput *t, TextLine *line);

#endif
