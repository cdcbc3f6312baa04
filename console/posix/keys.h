#ifndef POSIX_KEYS_H
#define POSIX_KEYS_H

#include <stddef.h>

// Keys from the bytes a terminal sends, with nothing of the descriptor or of
// time: the caller says whether more bytes may still come.
//
// A lone Escape, or two sent together, is KEY_ESCAPE. CSI (ESC [) and SS3
// (ESC O) sequences are read whole and give the named key of runtime.h, also
// behind a leading Meta Escape: xterm, vt220 and rxvt spellings of the arrows,
// Home, End, Page Up and Page Down, with any modifier parameters, and the
// Linux console's ESC [ [ A..E. Escape before any other character is Meta
// with it: KEY_OTHER. A character of several bytes (UTF-8) is one key,
// KEY_OTHER. A single byte is itself, Backspace and Enter as named.

// decodeKey's answer when the bytes so far begin a key that is not complete.
enum { KEY_NEED_MORE = -2 };

// Longest sequence read as one key; a longer one ends there.
enum { KEY_SEQUENCE_MAX = 32 };

// The key at the start of bytes (length at least 1): its code, and in *used
// how many bytes it took. When the bytes end inside a key: KEY_NEED_MORE, or
// when cutShort (no more will come for it) the key those bytes make.
int decodeKey(const unsigned char *bytes, size_t length, int cutShort, size_t *used);

// A key that came as one byte: the byte, Backspace and Enter as named.
int keyOfByte(unsigned char byte);

#endif
