#ifndef COMPANION_UTF8_H
#define COMPANION_UTF8_H

// UTF-8, both ways, and how a byte that is not text is carried as a character.

// A byte that is not UTF-8 travels as BYTE_NOT_TEXT + the byte: a lone low
// surrogate, which no decoded text holds, so that a message can name the byte.
enum { BYTE_NOT_TEXT = 0xdc00 };

int isByteNotText(long c);

// How many continuation bytes follow a lead byte: 0 for ASCII, 1 to 3, or -1
// for a byte that cannot lead.
int utf8Continuations(int lead);

// The smallest code point a sequence of that many continuations may encode
// (shorter forms are not UTF-8).
long utf8Smallest(int continuations);

// Writes code point c (below 0x110000) as UTF-8 with a terminating 0; returns
// the bytes written, without the 0.
int encodeUtf8(long c, char out[5]);

#endif
