#ifndef COMPANION_SAFE_FILE_H
#define COMPANION_SAFE_FILE_H

// A puzzle file written whole or not at all: the text goes to a temporary
// file in the same folder, which is renamed over the file only once all of it
// is written. A failure (a full disk, the file-size limit, no permission) or a
// signal leaves the file as it was and no temporary file behind. The file
// keeps its mode, and its owner and group where the user may give them (else
// the set-user-ID and set-group-ID bits go); a symbolic link stays a link and
// its target is written, whether or not it exists yet. Other names of a
// hard-linked file keep the old text: a rename replaces one name only.
//
// Only a regular file is replaced so: an open descriptor of ours
// (/dev/stdout, /dev/fd/N, /proc/self/fd/N, or a link to one) is written
// where it stands, appending when it was opened to append, and a closed one
// is an error; a FIFO, a terminal or a device (/dev/full) is written in
// place, as a shell's `>` would. "-" is standard output. See output_target.h.

// Returns 1 when path holds the puzzle file of board; 0, having said why.
int writePuzzleFileSafely(const char *path, const int board[][9]);

#endif
