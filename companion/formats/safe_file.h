#ifndef COMPANION_SAFE_FILE_H
#define COMPANION_SAFE_FILE_H

// A puzzle file written whole or not at all: the text goes to a temporary
// file in the same folder, which is renamed over the file only once all of it
// is written. A failure (a full disk, the file-size limit, no permission) or a
// signal leaves the file as it was and no temporary file behind. A path that
// is not a regular file (a device such as /dev/full, a FIFO) is written
// directly, as a shell's `>` would; "-" is standard output.

// Returns 1 when path holds the puzzle file of board; 0, having said why.
int writePuzzleFileSafely(const char *path, const int board[][9]);

#endif
