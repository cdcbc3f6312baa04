/*
 * Reads text from a stream or a string in three layers. nextByte takes bytes, using a small stack
 * of bytes given back. nextCharacter decodes them as UTF-8 or UTF-16, whichever encoding the first
 * bytes showed. readLine splits the characters into lines of bounded length. All the state lives
 * in the TextInput: the byte stack, one held character, the end flag and the long-line flag.
 * textFromStream or textFromString must fill it before the first readLine.
 */
#include "text_input.h"

#include <errno.h>
#include <limits.h>
#include <string.h>

namespace {

// The same -1 that marks heldCharacter as holding nothing.
const long END = -1;

int nextByte(TextInput *t)
{
    // Bytes given back come first, the last one given back first.
    if (t->aheadCount > 0)
        return t->ahead[--t->aheadCount];
    if (t->in == nullptr) {
        // A string's text ends at its first NUL byte.
        const unsigned char c = (unsigned char)t->text[t->at];
        if (c == 0)
            return EOF;
        ++t->at;
        return c;
    }
    const int c = getc(t->in);
    // A failed read looks like the end of the text, and the reason is kept; EIO is used when errno
    // says nothing.
    if (c == EOF && ferror(t->in))
        t->readError = errno != 0 ? errno : EIO;
    return c;
}

void giveBackByte(TextInput *t, int c)
{
    // The end is never pushed, so giving back what came after the end does nothing.
    if (c != EOF)
        t->ahead[t->aheadCount++] = c;
}

// The encoding, from a byte order mark (taken) or the first bytes (given back).
TextEncoding findEncoding(TextInput *t)
{
    int start[4];
    int count = 0;
    // Reads up to four bytes and stops after the first EOF, which is then dropped from the count.
    while (count < 4 && (count == 0 || start[count - 1] != EOF))
        start[count++] = nextByte(t);
    if (start[count - 1] == EOF)
        --count;
    int markLength = 0;
    const TextEncoding encoding = encodingOfStart(start, count, &markLength);
    // Given back in reverse so they come out in file order, without the mark: for EF BB BF 31 only
    // 0x31 goes back.
    for (int i = count - 1; i >= markLength; --i)
        giveBackByte(t, start[i]);
    return encoding;
}

long decodeUtf8(TextInput *t)
{
    const int lead = nextByte(t);
    if (lead == EOF)
        return END;
    if (lead < 0x80)
        return lead;
    // A lead byte with no continuations counted falls through with more 0, so whole is false and
    // the byte is kept as not text.
    const int more = utf8Continuations(lead) > 0 ? utf8Continuations(lead) : 0;
    // The lead's payload bits: 0x1f, 0x0f or 0x07 for one, two or three continuations. For C3 A9
    // this gives 3, then 3<<6 | 0x29 = 0xE9.
    long code = lead & (0x3f >> more);
    int taken[3];
    int count = 0;
    for (; count < more; ++count) {
        taken[count] = nextByte(t);
        if (taken[count] < 0x80 || taken[count] > 0xbf)
            break;
        code = code << 6 | (taken[count] & 0x3f);
    }
    const bool whole = more > 0 && count == more;
    // Overlong forms (below utf8Smallest), values past 0x10ffff and surrogates are all refused.
    if (whole && code >= utf8Smallest(more) && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff))
        return code;
    // Not UTF-8: the lead byte stands for itself, and what followed is read again.
    for (int i = count < more ? count : more - 1; i >= 0; --i)
        giveBackByte(t, taken[i]);
    // Both a bad continuation byte that stopped the loop and every byte of a whole sequence that
    // was refused are given back. So a lead byte followed by 'A' gives the byte, then 'A'.
    return BYTE_NOT_TEXT + lead;
}

long utf16Unit(TextInput *t, int *oddByte)
{
    const int first = nextByte(t);
    if (first == EOF)
        return END;
    const int second = nextByte(t);
    if (second == EOF) {
        *oddByte = first;
        return END;
    }
    // Example: bytes 41 00 give 0x0041 in UTF-16LE and 0x4100 in UTF-16BE.
    return t->encoding == TEXT_UTF16LE ? first | second << 8 : first << 8 | second;
}

long decodeUtf16(TextInput *t)
{
    int oddByte = EOF;
    const long unit = utf16Unit(t, &oddByte);
    // A single byte left at the end is reported as not text before the end comes.
    if (unit == END)
        return oddByte == EOF ? END : BYTE_NOT_TEXT + oddByte;
    if (unit < 0xd800 || unit > 0xdfff)
        return unit;
    if (unit >= 0xdc00)
        return 0xfffd;  // a low surrogate alone
    const long low = utf16Unit(t, &oddByte);
    if (low >= 0xdc00 && low <= 0xdfff)
        return 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
    if (low != END) {  // read again as a character of its own
        // Pushed in reverse of their file order, so the next read sees them in file order.
        giveBackByte(t, t->encoding == TEXT_UTF16LE ? (int)(low >> 8) : (int)(low & 0xff));
        giveBackByte(t, t->encoding == TEXT_UTF16LE ? (int)(low & 0xff) : (int)(low >> 8));
    }
    // A low unit cut short by the end leaves its byte here, to be reported as not text; the lone
    // high surrogate itself becomes 0xfffd.
    giveBackByte(t, oddByte);
    return 0xfffd;
}

long nextCharacter(TextInput *t)
{
    if (t->heldCharacter != END) {
        const long c = t->heldCharacter;
        t->heldCharacter = END;
        return c;
    }
    // Once the end is met, no more bytes are read.
    if (t->over)
        return END;
    if (t->encoding == TEXT_UNKNOWN)
        t->encoding = findEncoding(t);
    const long c = t->encoding == TEXT_UTF8 ? decodeUtf8(t) : decodeUtf16(t);
    t->over = c == END;
    return c;
}

// One line end: LF, CR LF or a lone CR. Returns 1 when c was one.
int takeLineEnd(TextInput *t, long c)
{
    if (c == '\r') {
        const long next = nextCharacter(t);
        // Anything after a CR but LF, the end included, is held for the next read.
        if (next != '\n')
            t->heldCharacter = next;
        return 1;
    }
    return c == '\n';
}

void skipRestOfLine(TextInput *t)
{
    for (long c = nextCharacter(t); c != END; c = nextCharacter(t))
        if (takeLineEnd(t, c))
            return;
}

}  // namespace

TextEncoding encodingOfStart(const int *bytes, int count, int *markLength)
{
    *markLength = 0;
    const int first = count > 0 ? bytes[0] : EOF, second = count > 1 ? bytes[1] : EOF;
    if (first == 0xff && second == 0xfe)
        return *markLength = 2, TEXT_UTF16LE;
    if (first == 0xfe && second == 0xff)
        return *markLength = 2, TEXT_UTF16BE;
    if (first == 0xef && second == 0xbb && count > 2 && bytes[2] == 0xbf)
        return *markLength = 3, TEXT_UTF8;
    // Without a mark, only NULs alternating with ASCII: a file of NUL bytes is not text.
    bool low = count >= 2, high = count >= 2;
    // Without a mark, UTF-16 is chosen only when every pair shows the same pattern, one NUL and
    // one nonzero ASCII byte in a fixed place. For example, "1\0,\0" is read as UTF-16LE. Fewer
    // than two bytes always give UTF-8.
    for (int i = 0; i + 1 < count; i += 2) {
        const bool asciiFirst = bytes[i] > 0 && bytes[i] < 0x80, asciiSecond = bytes[i + 1] > 0 && bytes[i + 1] < 0x80;
        low = low && asciiFirst && bytes[i + 1] == 0;
        high = high && bytes[i] == 0 && asciiSecond;
    }
    return low ? TEXT_UTF16LE : high ? TEXT_UTF16BE : TEXT_UTF8;
}

void textFromStream(TextInput *t, FILE *in)
{
    // The zeroing leaves encoding TEXT_UNKNOWN and no bytes ahead. heldCharacter must be set to
    // END, because 0 would be a character.
    memset(t, 0, sizeof *t);
    t->in = in;
    t->heldCharacter = END;
    t->nextLine = 1;
}

void textFromString(TextInput *t, const char *text)
{
    textFromStream(t, nullptr);
    t->text = text;
}

int readLine(TextInput *t, TextLine *line)
{
    // The unread rest of a line cut short is dropped before the next line starts.
    if (t->inLongLine)
        skipRestOfLine(t);
    t->inLongLine = 0;
    line->length = 0;
    line->tooLong = 0;
    long c = nextCharacter(t);
    // An empty text, or the end after a final line end, gives no line at all.
    if (c == END)
        return 0;
    line->number = t->nextLine;
    if (t->nextLine < LONG_MAX)
        ++t->nextLine;  // past it, positions stay at the last one: never an overflow
    for (; c != END; c = nextCharacter(t)) {
        if (takeLineEnd(t, c))
            return 1;
        // At 4096 kept characters the next one is held and the line is marked too long. A line of
        // exactly 4096 characters is not marked, because its line end is checked first.
        if (line->length == LINE_MAX_CHARACTERS) {
            t->heldCharacter = c;
            line->tooLong = t->inLongLine = 1;
            return 1;
        }
        line->characters[line->length++] = (int)c;
    }
    // A last line without a line end still counts.
    return 1;
}
