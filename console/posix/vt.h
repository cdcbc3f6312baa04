#ifndef POSIX_VT_H
#define POSIX_VT_H

// The VT/ANSI sequences this layer writes, and nothing else:
//   CSI row;col H   CUP   move the cursor (1-based)
//   CSI 2 J         ED 2  erase the whole screen, cursor stays
//   CSI 3 J         ED 3  erase the scrollback (xterm)
//   CSI 0 m         SGR 0 the terminal's own default colours
//   CSI fg;bg m     SGR   one of the 16 colours for text and background
//   CAN             cancels a sequence a write was cut off in
// The screen model (screen.cpp) reads back exactly these.

#define VT_ERASE_SCREEN "\x1b[2J"
#define VT_ERASE_SCROLLBACK "\x1b[3J"
#define VT_DEFAULT_COLOURS "\x1b[0m"
#define VT_CANCEL "\x18"

// Console attribute that stands for the terminal's own default colours.
enum { DEFAULT_ATTRIBUTE = 7 };

// Room for the longest sequence the formatters below produce.
enum { VT_SEQUENCE_MAX = 32 };

// Each writes one sequence into out, not terminated, and returns its length.
int vtCursorTo(char *out, int column, int row);
int vtColours(char *out, unsigned attribute);

// 1 when two attributes look the same on a terminal (bits above 7 are not shown).
int vtSameColours(unsigned a, unsigned b);

// The console attribute an SGR sequence of vtColours sets, from its
// parameters; the attribute in force for parameters it never writes.
unsigned vtAttributeOfColours(const int *parameters, int count, unsigned inForce);

#endif
