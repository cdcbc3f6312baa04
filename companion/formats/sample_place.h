#ifndef COMPANION_SAMPLE_PLACE_H
#define COMPANION_SAMPLE_PLACE_H

// Where the sample puzzle is installed, found from the program's own place:
// share/doc/sudoku-stepper/ beside bin/ in an installed tree (the package's
// /usr/share/doc/sudoku-stepper/data4_6.txt), the program's own folder in
// the Windows zip.

#include <stddef.h>

// 1 with the sample's path in path, when it is there.
int findInstalledSample(char *path, size_t room);

#endif
