#ifndef UTILWIN32_H
#define UTILWIN32_H

// These names and this interface are fixed: utilwin32 serves every platform
// despite its name, and delay stays although nothing calls it. Keep them.
//
// Cursor, blanking and colour of the console that standard output writes to.
// Text itself goes through standard output; these calls only say where the
// next text lands and in which colour.

void gotoxy(int x, int y);  // 1-based column and row; 1, 1 is the top-left cell
void clrscr(void);          // blanks the whole screen buffer, cursor to the top-left cell
void delay(int ms);

// Applies attr (0 is taken as 15) to the text written next and returns the
// attribute that was in force before, so that passing it back restores it.
// Returns 15 when the console cannot tell.
unsigned short setTextColor(unsigned short attr);

#endif
